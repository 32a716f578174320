/*
 * Turns a number of days and the clock's local date into ISO day texts, and starts the
 * controller's report and cost loads. Only the length is kept, so from() and to() read the clock
 * anew at each call.
 */
#include "velmora_restaurant/stock/state/report_period.h"

#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

namespace velmora {

namespace {

QDate today(const Clock& clock)
{
    return clock.now().toLocalTime().date();
}

} // namespace

ReportPeriod::ReportPeriod(StockController& controller, const Clock& clock) : m_controller(controller), m_clock(clock)
{
}

QString ReportPeriod::from() const
{
    // Today is one of the days, hence the minus one: 7 days ending on the 10th start on the 4th.
    return isoDay(today(m_clock).addDays(-(m_days - 1)));
}

QString ReportPeriod::to() const
{
    return isoDay(today(m_clock));
}

int ReportPeriod::lengthOf(const QString& from, const QString& to)
{
    const QDate first = QDate::fromString(from, Qt::ISODate);
    const QDate last = QDate::fromString(to, Qt::ISODate);
    if (!first.isValid() || !last.isValid())
        return 0;
    // daysTo() counts steps, not days: from the 4th to the 10th is 6 steps, so 7 days.
    return static_cast<int>(first.daysTo(last)) + 1;
}

void ReportPeriod::choose(int days)
{
    // A length other than 30 becomes 7.
    m_days = days == longDays ? longDays : shortDays;
    load();
}

void ReportPeriod::load()
{
    // One reading of today for both ends, so a load begun at midnight asks for a whole period.
    const QDate last = today(m_clock);
    launchTask(m_controller.loadReport(isoDay(last.addDays(-(m_days - 1))), isoDay(last)), kStockLogTag, &m_controller);
    launchTask(m_controller.loadCosts(), kStockLogTag, &m_controller);
}

} // namespace velmora
