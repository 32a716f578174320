#pragma once

#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_plans/domain/partner_plan.h"
#include "velmora_plans/domain/plan_notice.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace velmora {

class Clock;

// The restaurant's plan for the whole home, and the answer to what every gated page asks: is this
// feature locked? It loads the plan at start and every refresh period, and hears at once of every
// feature the server refuses as locked (PlanLockEvents): that feature locks now, becomes the new
// lock the home announces, and the plan is loaded again. A plan known before a refusal is needed to
// announce it: refusals heard earlier wait, and only the first one the plan does not list itself
// is announced. A 403 or 404 answer stops the loads for good (the user may not see the plan, or
// the restaurant has none).
class PlanController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlanController)

public:
    // Loads the plan answer. Its failures are those of the API client.
    using Fetch = std::function<QCoro::Task<QJsonObject>()>;

    static constexpr std::chrono::milliseconds defaultPeriod{std::chrono::seconds(600)};

    // `clock` gives the time of the notices and must outlive the controller. Nothing is loaded
    // before start().
    PlanController(Fetch fetch, const Clock& clock, std::chrono::milliseconds period = defaultPeriod,
                   QObject* parent = nullptr);
    ~PlanController() override;

    // The restaurant whose plan this is. An owner's calls about another of their restaurants (the
    // all-restaurants report) can be refused by that restaurant's plan: such a refusal says
    // nothing of this one's. Without it, every refusal counts.
    void setRestaurantId(const QString& restaurantId) { m_restaurantId = restaurantId; }

    // Loads on the next turn of the event loop, then every period; again restarts the period.
    void start();
    // Loads the plan now; skipped (done at once) after dispose(), once forbidden, or while a load
    // runs. The loads of the period show no progress and tell no one of an unchanged plan.
    QCoro::Task<> refresh();
    // Forgets a refusal of `feature` and loads again (the locked view's Retry).
    void retry(const QString& feature);
    // Stops the timer and the lock subscription and tells nobody anything more.
    void dispose();

    // The plan lists the feature as locked, or the server refused it since the plan last said
    // features are open. Looks neither at "enabled", "applies" nor "featuresOpen".
    bool locked(const QString& feature) const;
    // A plan is known and plans are on and apply to the restaurant.
    bool active() const;
    const std::optional<PartnerPlan>& plan() const { return m_plan; }
    // The failure of the last load; none after a success.
    std::exception_ptr error() const { return m_error; }
    bool loading() const { return m_loading; }
    bool forbidden() const { return m_forbidden; }
    bool disposed() const { return m_disposed; }
    // The notices of the plan now; none while no plan is known.
    QList<PlanNotice> notices() const;
    // The feature waiting to be announced, cleared by taking it.
    std::optional<QString> takeNewLock();

signals:
    void changed();

private:
    // `quiet`: a load nobody asked for, which tells only of a change.
    QCoro::Task<> load(bool quiet);
    void onLocked(const QString& feature, const QString& path);
    void notify();

    Fetch m_fetch;
    const Clock& m_clock;
    QString m_restaurantId;
    SecondTimer m_timer;
    QMetaObject::Connection m_subscription;
    bool m_disposed{false};
    bool m_forbidden{false};
    bool m_loading{false};
    std::optional<PartnerPlan> m_plan;
    std::exception_ptr m_error;
    QStringList m_reported;
    std::optional<QString> m_newLock;
    QStringList m_pending;
};

} // namespace velmora
