#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// Display helpers of amounts, times and list texts for the language of a screen ("ar", "fr", "en").

// The amount kept left to right, a space and the unit: U+2066 "1500" U+2069 " دج" in Arabic,
// U+2066 "15 000,50" U+2069 " DA" in French and English.
QString money(QStringView languageCode, qint64 amountMinor);

// "HH:mm" of the time in local time, ASCII digits, kept left to right; the empty text for no time
// or an invalid one.
QString clock(const std::optional<QDateTime>& time);

// "dd/MM HH:mm" of the time in local time, kept left to right; the empty text for no time.
QString dateTimeText(const std::optional<QDateTime>& time);

// The separator between names of a list: "، " in Arabic, ", " otherwise.
QString listSep(QStringView languageCode);

// The name of an order type code ("PICKUP", "TABLE", "DELIVERY"); any other code comes back as is.
QString typeLabel(QStringView languageCode, const QString& code);

} // namespace velmora
