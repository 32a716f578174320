#pragma once

#include <QString>

#include <optional>

namespace velmora {

// A cash movement as typed in the cash movement dialog, once it reads: an amount of at least one
// minor unit and a reason of at least two characters.
struct CashMoveInput
{
    // "IN" or "OUT".
    QString kind;
    qint64 amountMinor{0};
    // Trimmed.
    QString reason;

    // None when the amount does not read as dinars (digits, at most two decimals, no sign; never
    // rounded) or is zero, or the trimmed reason is shorter than two characters.
    static std::optional<CashMoveInput> read(const QString& kind, const QString& amountText, const QString& reasonText);

    friend bool operator==(const CashMoveInput&, const CashMoveInput&) = default;
};

} // namespace velmora
