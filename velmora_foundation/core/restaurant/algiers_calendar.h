#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace velmora {

// Days as the restaurant lives them: Algiers is UTC + 1 h all year round (no daylight saving).
// Today on that calendar at the instant `now`.
QDate algiersToday(const QDateTime& now);

// The same month and day `years` later; a day the month lacks there runs on into the next month
// (29 February gives 1 March).
QDate sameDayYearsLater(QDate day, int years);

// "YYYY-MM-DD", as closure days travel.
QString isoDay(QDate day);

} // namespace velmora
