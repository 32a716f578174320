/*
 * Stands between the features' pages and the restaurant's plan: gate() wraps a page that may lock,
 * gated() replaces one that is locked now, and both take their locked view from lockedView().
 * Without a plan controller, pages pass through unchanged. A newly reported lock is announced with
 * a snack, whose action, like the locked view's, leads to openPlan(). Only users who may manage
 * get these actions.
 */
#include "velmora_restaurant/shell/ui/home_plan.h"

#include "velmora_foundation/core/app/feature_entry.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/locked_feature_view.h"
#include "velmora_plans/ui/my_plan_page.h"
#include "velmora_plans/ui/plan_locked_snack.h"
#include "velmora_restaurant/shell/ui/plan_gate.h"
#include "velmora_restaurant/shop/ui/shop_entry.h"

#include <QWidget>

namespace velmora {

HomePlan::HomePlan(QWidget* home, HomeContext& context) : QObject(home), m_home(home), m_context(context)
{
    // Only a controller present now is listened to, while the other methods look it up again at
    // each call.
    if (PlanController* controller = plan())
        connect(controller, &PlanController::changed, this, &HomePlan::onPlanChanged);
}

PlanController* HomePlan::plan() const
{
    return m_context.session.controllers.find<PlanController>();
}

bool HomePlan::manages() const
{
    return m_context.session.can.manage();
}

QWidget* HomePlan::gate(const QString& feature, const QString& key, QWidget* page, QWidget* parent)
{
    if (feature.isEmpty() || !plan())
        return page;
    auto* gated = new PlanGate(
        feature, page, plan(), [this](const QString& f) { return lockedView(f); }, parent);
    gated->setObjectName(key);
    m_gates.append(gated);
    return gated;
}

QWidget* HomePlan::gated(const QString& feature, QWidget* page)
{
    if (!plan() || !plan()->locked(feature))
        return page;
    // The page is consumed here, so callers may use only the returned widget afterwards.
    delete page;
    auto* locked = new TitledPage(lockedView(feature));
    locked->setLayoutDirection(m_context.session.locale.l10n().layoutDirection());
    return locked;
}

void HomePlan::updateGates()
{
    const PlanController* controller = plan();
    const bool manage = manages();
    // Encodes which of the two actions lockedView() would offer: a manager on an active plan gives
    // 1/1, a manager without one 0/1, anyone else 0/0.
    const QString actions = QStringLiteral("%1/%2").arg(controller && controller->active() && manage).arg(manage);
    for (PlanGate* gated : std::as_const(m_gates))
        gated->update(actions);
}

// Needs a plan controller, which gate() and gated() check for first. An action the user may not
// take stays an empty function.
LockedFeatureView* HomePlan::lockedView(const QString& feature)
{
    const bool manage = manages();
    QPointer<HomePlan> self(this);
    std::function<void()> openPlanAction;
    std::function<void()> askAgent;
    if (manage && plan()->active())
        openPlanAction = [self] {
            if (self)
                self->openPlan();
        };
    if (manage)
        askAgent = [self] {
            if (self)
                self->openAgentHelp();
        };
    return new LockedFeatureView(feature, *plan(), m_context.session.locale, openPlanAction, askAgent);
}

void HomePlan::onPlanChanged()
{
    PlanController* controller = plan();
    if (!controller)
        return;
    // Asked for before the visibility check, so a lock that comes while the home is hidden is
    // taken and gets no snack.
    const std::optional<QString> feature = controller->takeNewLock();
    if (!feature || !m_home->isVisible())
        return;
    QPointer<HomePlan> self(this);
    std::function<void()> unlock;
    if (manages())
        unlock = [self] {
            if (self)
                self->openPlan();
        };
    showPlanLockedSnack(m_home, m_context.session.locale.locale(), *feature, unlock);
}

void HomePlan::openPlan()
{
    PlanController* controller = plan();
    if (!controller)
        return;
    launchTask(controller->refresh(), QStringLiteral("[home]"), m_home);
    QPointer<HomePlan> self(this);
    auto* page = new MyPlanPage(
        *controller, m_context.session.locale,
        [self] {
            if (self)
                self->openAgentHelp();
        },
        nullptr);
    Navigator::push(m_home, page);
}

void HomePlan::openAgentHelp()
{
    // The qualifier is needed: the member of the same name hides the free function.
    velmora::openAgentHelp(m_context);
}

} // namespace velmora
