#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// Stock quantities are whole base units (grams, millilitres, pieces) in 64-bit integers; kilograms
// and litres exist only as text on screen and in fields. No floating point anywhere on the way.

// The largest quantity a field accepts, in base units.
inline constexpr qint64 kMaxTypedQty = 1000000000;

// A quantity as shown: its number text and the unit code it is shown in ("kg", "l", or the
// material's own code).
struct QtyDisplay
{
    QString number;
    QString unit;

    bool operator==(const QtyDisplay&) const = default;
};

// Whether the unit code has a big unit: "g" (kilograms) and "ml" (litres).
bool hasBigUnit(QStringView unit);
// "kg" for "g", "l" for "ml", the code itself for every other.
QString bigUnitOf(QStringView unit);

// Grams and millilitres from 1000 up (in absolute value) as kilograms and litres with up to three
// decimals after "," and no trailing zeros ("1,5", "1,005", "1234,567"); everything else as the
// plain integer in its own unit. The decimal separator is "," in every language.
QtyDisplay formatQty(qint64 quantity, QStringView unit);

// A typed quantity in base units: one to twelve ASCII digits, then optionally "." or "," and one
// to three digits, which only `big` (kilograms or litres) allows. None for anything else, or above
// kMaxTypedQty. Blanks around the text are ignored.
std::optional<qint64> parseQty(QStringView text, bool big);

} // namespace velmora
