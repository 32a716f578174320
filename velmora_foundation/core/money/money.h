#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// Amounts are whole minor units (1 DA = 100); no floating point on the way to text or back.

// The largest amount a typed field accepts unless its caller allows more: 1 000 000 DA.
inline constexpr qint64 kDefaultMaxMinor = 100000000;

// What parts a figure's whole units from its fraction on every screen, in each of the three languages
// and for money, rates and quantities alike: a comma, as amounts are written in Algeria ("3313,41",
// "9,2%"). Files for other programs (CSV) write a point instead.
inline constexpr QStringView kDecimalMark = u",";

// The amount without unit and without direction marks: "0", "0,05", "1", "9999,99", "10 000",
// "-10 000,50". From 10 000 DA up, groups of three digits are separated by U+202F NARROW NO-BREAK
// SPACE; cents appear only when there are some, always as two digits.
QString formatDinarAmount(qint64 amountMinor, QStringView decimalSeparator = kDecimalMark);

// Reads an amount typed by the user: one to twelve ASCII digits, optionally "," or "." and one or
// two more digits. Spaces, U+00A0 and U+202F are ignored, so the app's own displayed amounts read
// back. No sign, exponent or other digits. No value for an invalid text or an amount above maxMinor.
std::optional<qint64> parseDinarToMinor(QStringView text, qint64 maxMinor = kDefaultMaxMinor);

// The text an input field is filled with so that parseDinarToMinor reads the amount back
// unchanged: never grouped, "," and two digits only when there are cents (12345 gives "123,45").
// A negative amount, which no field holds, gets a leading "-" that the parser refuses.
QString dinarInputText(qint64 amountMinor);

} // namespace velmora
