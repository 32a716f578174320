#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// Display helpers of amounts, times and list texts for the language of a screen ("ar", "fr", "en").

// What joins an amount to its unit: U+00A0 NO-BREAK SPACE, so that no line breaks between them.
inline constexpr QChar kUnitJoin{QChar::Nbsp};

// The amount kept left to right, a no-break space and the unit: U+2066 "1500" U+2069 U+00A0 "دج"
// in Arabic, U+2066 "15 000,50" U+2069 U+00A0 "DA" in French and English. A negative amount
// carries its sign inside the isolate, before the figures ("-90"), wherever it is shown.
QString money(QStringView languageCode, qint64 amountMinor);
// As money(), a gain also signed: "+90" inside the isolate, for a change against another amount
// (signedFigure()).
QString signedMoney(QStringView languageCode, qint64 amountMinor);

// "HH:mm" of the time in local time, ASCII digits, kept left to right; the empty text for no time
// or an invalid one.
QString clock(const std::optional<QDateTime>& time);

// "dd/MM HH:mm" of the time in local time, kept left to right; the empty text for no time.
QString dateTimeText(const std::optional<QDateTime>& time);

// A calendar day as every screen writes it, in each of the three languages: "dd/MM/yyyy", day first
// as dates are written in Algeria, ASCII digits, kept left to right; the empty text for an invalid
// day. Requests keep the platform's "yyyy-MM-dd".
QString dayText(const QDate& day);
// A day the platform wrote as "yyyy-MM-dd", shown as dayText(); any other text is kept left to
// right as it came.
QString dayText(QStringView isoDay);
// A range of days: the first day, an arrow pointing the way the line reads ("→" in French and
// English, "←" in Arabic, so that it points at the last day) and the last day, as dayText() writes them.
QString dayRangeText(QStringView languageCode, const QDate& from, const QDate& to);
// The same of two days the platform wrote as "yyyy-MM-dd".
QString dayRangeText(QStringView languageCode, QStringView isoFrom, QStringView isoTo);
// A moment as its day and time: dayText()'s day, a space and "HH:mm", in local time, kept left to
// right as one piece; the empty text for no time or an invalid one.
QString dayTimeText(const std::optional<QDateTime>& time);

// A moment in local time written with the fixed `pattern` ("d/M/yyyy HH:mm"), ASCII digits, kept left
// to right; the empty text for no time or an invalid one. For a screen that has a form of its own:
// every other screen takes clock(), dateTimeText() or dayTimeText().
QString localTimeText(const std::optional<QDateTime>& time, const QString& pattern);

// The day typed into a date field, as the platform takes it: the text without the blanks around it
// when it has the platform's form "yyyy-MM-dd" (ASCII digits). Only the form is checked, not that
// the day exists. No value for any other text.
std::optional<QString> isoDayFromInput(QStringView typed);

// The separator between names of a list: "، " in Arabic, ", " otherwise.
QString listSep(QStringView languageCode);

// The name of an order type code ("PICKUP", "TABLE", "DELIVERY"); any other code comes back as is.
QString typeLabel(QStringView languageCode, const QString& code);

} // namespace velmora
