/*
 * Keeps one sales report in step with the chosen range and grouping. The setters store the choice
 * first, then reload() launches load() and returns without waiting for the answer. Each load takes
 * a number, notifies that it has begun, and stores its outcome only if no newer load has started
 * meanwhile.
 */
#include "velmora_restaurant/finance/state/reports_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/platform/freed_memory.h"
#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/state/finance_controller.h"

#include <QPointer>

namespace velmora {

namespace {

// About what a report holds in memory: each period or top item with its texts.
qint64 reportBytes(const std::optional<SalesReport>& report)
{
    constexpr qint64 rowBytes = 512;
    // A rough figure: 30 periods and 10 top items count as 40 * 512 = 20480 bytes, and no report
    // counts as 0.
    return report ? (report->periods.size() + report->topItems.size()) * rowBytes : 0;
}

} // namespace

ReportsController::ReportsController(ReportsApi& api, QString restaurantId, const Clock& clock, QObject* parent)
    : DisposableNotifier{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_clock{clock}
{
}

DayRange ReportsController::range() const
{
    const QDate today = algiersToday(m_clock.now());
    switch (m_preset) {
    case ReportPreset::today:
        return DayRange::ending(today, 1);
    case ReportPreset::week:
        break;
    case ReportPreset::month:
        return DayRange::ending(today, 30);
    case ReportPreset::weeks12:
        // 12 weeks of 7 days.
        return DayRange::ending(today, 84);
    case ReportPreset::custom:
        return DayRange::chosen(m_customFrom, m_customTo, today);
    }
    return DayRange::ending(today, 7);
}

void ReportsController::dispose()
{
    stopNotifying();
}

QCoro::Task<> ReportsController::load()
{
    QPointer<ReportsController> self(this);
    const quint64 number = ++m_seq;
    m_loading = true;
    m_error = ReportError::none;
    notify();
    const DayRange days = range();
    std::optional<SalesReport> answer;
    ReportError failure = ReportError::generic;
    QString refusal;
    try {
        auto request = m_api.salesReport(m_restaurantId, days.from, days.to, m_group);
        answer.emplace(co_await std::move(request));
    } catch (const ApiException& error) {
        failure = reportErrorOf(error);
        refusal = error.message();
    } catch (...) {
        // An answer that cannot be read, among others.
    }
    // A newer load owns the state: this one changes nothing.
    if (!self || self->m_seq != number)
        co_return;
    if (answer) {
        // Measured before the old report is replaced. Going from 100 rows to 40 gives a difference
        // of 60 * 512 = 30720 bytes; a longer new report makes it negative.
        const qint64 before = reportBytes(self->m_report);
        self->m_report = std::move(answer);
        // A long report gone, its memory goes back to the system.
        FreedMemory::giveBackSoon(before - reportBytes(self->m_report));
    } else {
        self->m_error = failure;
        // Empty unless an ApiException was caught, so another kind of failure also clears the
        // words of an earlier refusal.
        self->m_refusal = refusal;
    }
    self->m_loading = false;
    self->notify();
}

void ReportsController::reload()
{
    launchTask(load(), kFinanceLogTag, this);
}

void ReportsController::select(ReportPreset preset)
{
    m_preset = preset;
    // Set again at each choice of a preset, so a grouping picked earlier through setGroup does not
    // carry over.
    m_group = preset == ReportPreset::weeks12 ? QStringLiteral("week") : QStringLiteral("day");
    reload();
}

void ReportsController::setGroup(QString group)
{
    if (group == m_group)
        return;
    m_group = std::move(group);
    reload();
}

void ReportsController::setCustom(QString from, QString to)
{
    // The preset and both days are stored before reload(), because load() computes its range from
    // them.
    m_preset = ReportPreset::custom;
    m_customFrom = std::move(from);
    m_customTo = std::move(to);
    reload();
}

} // namespace velmora
