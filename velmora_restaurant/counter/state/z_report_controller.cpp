/*
 * Fetches a Z report through the counter and publishes it in two steps: load() clears the old
 * result and signals the loading state, then doLoad() stores either a report or a failure kind and
 * signals again.
 */
#include "velmora_restaurant/counter/state/z_report_controller.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/state/pos_controller.h"

namespace velmora {

ZReportController::ZReportController(PosController& counter, QObject* parent) : QObject{parent}, m_counter{&counter} {}

void ZReportController::load()
{
    if (!m_counter)
        return;
    m_report.reset();
    m_failure.reset();
    m_loading = true;
    Q_EMIT changed();
    launchTask(doLoad(m_date, ++m_generation), kCounterLogTag, this);
}

void ZReportController::choose(const QDate& day)
{
    m_date = day.toString(QStringLiteral("yyyy-MM-dd"));
    load();
}

QCoro::Task<> ZReportController::doLoad(std::optional<QString> date, quint64 generation)
{
    QPointer<ZReportController> self(this);
    std::optional<ZReport> report;
    std::optional<ActionFailKind> failure;
    try {
        auto loading = m_counter->zReport(std::move(date));
        report = co_await std::move(loading);
    } catch (const ActionFailure& error) {
        failure = error.kind();
    }
    // Two quick choices start generations 1 and 2, say; the answer to 1 then finds m_generation at
    // 2 and is dropped, leaving m_loading set until the second answer comes.
    if (!self || generation != m_generation)
        co_return;
    m_report = std::move(report);
    m_failure = failure;
    m_loading = false;
    Q_EMIT changed();
}

} // namespace velmora
