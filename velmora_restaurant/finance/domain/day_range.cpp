/*
 * Works out day ranges as text, a chosen range borrowing its missing ends from the last week.
 */
#include "velmora_restaurant/finance/domain/day_range.h"

#include "velmora_foundation/core/restaurant/algiers_calendar.h"

namespace velmora {

DayRange DayRange::ending(QDate last, int days)
{
    // Both ends count: 7 days ending 2026-03-07 step back 6, to 2026-03-01.
    return {isoDay(last.addDays(1 - days)), isoDay(last)};
}

DayRange DayRange::chosen(const std::optional<QString>& from, const std::optional<QString>& to, QDate today)
{
    const DayRange week = ending(today, 7);
    return {from.value_or(week.from), to.value_or(week.to)};
}

} // namespace velmora
