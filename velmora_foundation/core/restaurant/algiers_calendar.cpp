/*
 * Plain date arithmetic on a fixed shift from UTC.
 */
#include "velmora_foundation/core/restaurant/algiers_calendar.h"

namespace velmora {

namespace {
constexpr qint64 kAlgiersOffsetSeconds = 3600;
} // namespace

QDate algiersToday(const QDateTime& now)
{
    return now.toUTC().addSecs(kAlgiersOffsetSeconds).date();
}

QDate sameDayYearsLater(QDate day, int years)
{
    // Counting from the 1st avoids an invalid date: 29 February 2024 plus 1 year is 1 February
    // 2025 plus 28 days, 1 March.
    const QDate firstOfMonth(day.year() + years, day.month(), 1);
    return firstOfMonth.addDays(day.day() - 1);
}

QString isoDay(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace velmora
