/*
 * Keeps a restaurant's plan up to date and decides which features count as locked. Loads asked for
 * by start(), the timer, refresh(), retry() and newly reported locks all pass through load(),
 * which lets one run at a time. Lock reports arrive in onLocked() and are kept in m_reported
 * beside the plan, so locked() answers from both. A new lock goes to m_newLock, or waits in
 * m_pending until the plan is known or refused, and takeNewLock() hands it out once.
 */
#include "velmora_plans/state/plan_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_plans/state/plan_lock_events.h"

#include <QPointer>

namespace velmora {

namespace {

// The restaurant segment of a path of the platform ("/v1/organizations/<id>/..."), encoded as
// sent; none for a path about no restaurant.
std::optional<QStringView> restaurantSegment(QStringView path)
{
    // For "/v1/organizations/42/plan" the marker is found at 3 and the rest is "42/plan", which
    // gives "42"; a path that ends after the id gives the whole rest.
    static const QString marker = QStringLiteral("/organizations/");
    const qsizetype at = path.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    QStringView rest = path.mid(at + marker.size());
    const qsizetype end = rest.indexOf(u'/');
    return end < 0 ? rest : rest.left(end);
}

} // namespace

PlanController::PlanController(Fetch fetch, const Clock& clock, std::chrono::milliseconds period, QObject* parent)
    : QObject(parent), m_fetch(std::move(fetch)), m_clock(clock)
{
    m_timer.setInterval(period);
    connect(&m_timer, &SecondTimer::timeout, this, [this] { launchTask(load(true), kPlansLogTag, this); });
    m_subscription = connect(&PlanLockEvents::instance(), &PlanLockEvents::locked, this, &PlanController::onLocked,
                             Qt::DirectConnection);
}

PlanController::~PlanController()
{
    dispose();
}

void PlanController::start()
{
    if (m_disposed)
        return;
    // The zero timer has this object as its context, so nothing runs if the controller is
    // destroyed before the event loop turns.
    QTimer::singleShot(0, this, [this] { launchTask(refresh(), kPlansLogTag, this); });
    m_timer.start();
}

QCoro::Task<> PlanController::refresh()
{
    return load(false);
}

QCoro::Task<> PlanController::load(bool quiet)
{
    if (m_disposed || m_forbidden || m_loading)
        co_return;
    m_loading = true;
    if (!quiet)
        notify();
    QPointer<PlanController> self(this);
    std::optional<PartnerPlan> loaded;
    std::exception_ptr failure;
    bool refused = false;
    try {
        auto call = m_fetch();
        const QJsonObject answer = co_await std::move(call);
        loaded = PartnerPlan::fromJson(answer);
    } catch (const ApiException& e) {
        // The exception is stored for a refusal too, but below a refusal only sets m_forbidden and
        // does not reach m_error.
        refused = e.status() == 403 || e.status() == 404;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // The controller may have been destroyed while the answer was awaited, and everything below
    // touches members.
    if (!self)
        co_return;
    // A failure always tells (the page offers its retry); a plan only when it is another.
    bool changes = !quiet || !loaded || m_error || m_plan != loaded;
    if (loaded) {
        m_plan = std::move(loaded);
        m_error = nullptr;
        // Open features make earlier refusals out of date; after this, locks come from the plan's
        // own list until the next report.
        if (m_plan->featuresOpen)
            m_reported.clear();
        // With A and B pending and a plan that lists A, B is left and announced below; a plan that
        // lists both leaves nothing to announce.
        m_pending.removeIf([this](const QString& feature) { return m_plan->isLocked(feature); });
    } else if (refused) {
        m_forbidden = true;
    } else {
        m_error = failure;
    }
    // After a failure with no plan known, the pending features stay for a later load. Otherwise
    // they are used up here, and a lock not yet taken keeps its place.
    if (!m_pending.isEmpty() && (m_plan || m_forbidden)) {
        if (!m_newLock) {
            m_newLock = m_pending.first();
            changes = true;
        }
        m_pending.clear();
    }
    // Cleared before notify(), since a listener may read loading() or ask for another load from
    // inside the signal.
    m_loading = false;
    if (changes)
        notify();
}

void PlanController::retry(const QString& feature)
{
    m_reported.removeAll(feature);
    notify();
    launchTask(refresh(), kPlansLogTag, this);
}

void PlanController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // A load already under way still finishes and stores its result, but notify() no longer emits.
    m_timer.stop();
    disconnect(m_subscription);
    disconnect(this, &PlanController::changed, nullptr, nullptr);
}

bool PlanController::locked(const QString& feature) const
{
    return (m_plan && m_plan->isLocked(feature)) || m_reported.contains(feature);
}

bool PlanController::active() const
{
    return m_plan && m_plan->enabled && m_plan->applies;
}

QList<PlanNotice> PlanController::notices() const
{
    if (!m_plan)
        return {};
    return planNotices(*m_plan, m_clock.now().toLocalTime());
}

std::optional<QString> PlanController::takeNewLock()
{
    return std::exchange(m_newLock, std::nullopt);
}

void PlanController::onLocked(const QString& feature, const QString& path)
{
    if (m_disposed)
        return;
    // Both sides are compared in their encoded form. A path without a restaurant segment counts as
    // being about this restaurant.
    if (const auto segment = restaurantSegment(path);
        segment && !m_restaurantId.isEmpty() && *segment != pathSegment(m_restaurantId))
        return;
    // Read before the append, because locked() also looks in m_reported and would be true every
    // time afterwards.
    const bool already = locked(feature);
    if (!m_reported.contains(feature))
        m_reported.append(feature);
    if (!already) {
        if (m_plan || m_forbidden)
            m_newLock = feature;
        else if (!m_pending.contains(feature))
            m_pending.append(feature);
    }
    notify();
    // A feature that was locked before starts no load, so repeated refusals do not each ask for
    // the plan again.
    if (!already)
        launchTask(refresh(), kPlansLogTag, this);
}

void PlanController::notify()
{
    if (!m_disposed)
        emit changed();
}

} // namespace velmora
