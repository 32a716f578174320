#pragma once

#include <QDate>
#include <QDateTime>

namespace velmora::standin {

// The calendar the platform keeps for its restaurants: Algiers, UTC + 1 h all year round (no
// daylight saving). Business days, opening hours and closures follow it, whatever the time zone of
// the machine the stand-in runs on.

// The wall-clock time in Algiers at the instant `at`.
QDateTime algiersWallClock(const QDateTime& at);
// The day in Algiers at the instant `at`.
QDate algiersDay(const QDateTime& at);
// The instant at which `day` begins in Algiers.
QDateTime algiersDayStart(QDate day);

} // namespace velmora::standin
