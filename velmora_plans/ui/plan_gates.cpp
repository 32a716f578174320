/*
 * Connects the plan controller to the home: wraps or replaces pages by feature, builds their
 * locked views and announces new locks. gate() makes a lasting wrapper that updateGates() switches
 * later, while gated() decides once, at the call. A change signal moves a new lock into
 * m_unannounced, which is announced at once if the home is visible, or else on a later change or
 * show event that finds it visible. The callbacks for plan actions hold a QPointer to this object,
 * so a late click does nothing once it is gone.
 */
#include "velmora_plans/ui/plan_gates.h"

#include "velmora_foundation/core/app/feature_entry.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/plan_page_link.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/locked_feature_view.h"
#include "velmora_plans/ui/plan_gate.h"
#include "velmora_plans/ui/plan_locked_snack.h"
#include "velmora_plans/ui/plans_entry.h"
#include "velmora_restaurant/shop/ui/shop_entry.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace velmora {

PlanGates::PlanGates(HomeContext& context) : QObject(context.home), m_context(context)
{
    if (PlanController* controller = plan())
        connect(controller, &PlanController::changed, this, &PlanGates::onPlanChanged);
    m_home = m_context.home;
    if (m_home) {
        m_home->installEventFilter(this);
        // The way to the plan page for the pages whose work the plan refused, as the locked view
        // offers it: to an owner or manager while plans apply.
        QPointer<PlanGates> self(this);
        new PlanPageLink([self] { return self && self->manages() && self->plan() && self->plan()->active(); },
                         [self] {
                             if (self)
                                 openPlan(self->m_context);
                         },
                         m_home);
    }
}

bool PlanGates::eventFilter(QObject* watched, QEvent* event)
{
    // Qt marks a widget visible before it sends Show, so the visibility test in announce() passes
    // here.
    if (event->type() == QEvent::Show && watched == m_home && m_unannounced)
        announce();
    return QObject::eventFilter(watched, event);
}

PlanController* PlanGates::plan() const
{
    return m_context.session.controllers.find<PlanController>();
}

bool PlanGates::manages() const
{
    return m_context.session.can.manage();
}

QWidget* PlanGates::gate(const QString& feature, const QString& key, QWidget* page, QWidget* parent)
{
    if (feature.isEmpty() || !plan())
        return page;
    auto* gated = new PlanGate(
        feature, page, plan(), [this](const QString& f) { return lockedView(f); }, parent);
    gated->setObjectName(key);
    // The list holds plain pointers and nothing here removes them, so a gate must live as long as
    // updateGates() may run.
    m_gates.append(gated);
    return gated;
}

QWidget* PlanGates::gated(const QString& feature, QWidget* page)
{
    if (!plan() || !plan()->locked(feature))
        return page;
    // The page is used up here: when the feature is locked, the caller may go on only with the
    // returned widget.
    delete page;
    auto* locked = new TitledPage(lockedView(feature));
    locked->setLayoutDirection(m_context.session.locale.l10n().layoutDirection());
    return locked;
}

void PlanGates::updateGates()
{
    const PlanController* controller = plan();
    const bool manage = manages();
    // Spells the two flags that decide which actions lockedView() passes on: "1/1" for a manager
    // under an active plan, "0/1" for a manager without one, "0/0" for other users. A changed key
    // makes a gate rebuild its view.
    const QString actions = QStringLiteral("%1/%2").arg(controller && controller->active() && manage).arg(manage);
    for (PlanGate* gated : std::as_const(m_gates))
        gated->update(actions);
}

// Needs a plan controller, which is dereferenced below; gate() and gated() test for one first.
LockedFeatureView* PlanGates::lockedView(const QString& feature)
{
    const bool manage = manages();
    QPointer<PlanGates> self(this);
    std::function<void()> openPlanAction;
    std::function<void()> askAgent;
    if (manage && plan()->active())
        openPlanAction = [self] {
            if (self)
                openPlan(self->m_context);
        };
    if (manage)
        askAgent = [self] {
            if (self)
                openAgentHelp(self->m_context);
        };
    return new LockedFeatureView(feature, *plan(), m_context.session.locale, openPlanAction, askAgent);
}

void PlanGates::onPlanChanged()
{
    PlanController* controller = plan();
    if (!controller)
        return;
    // A newer lock replaces one still waiting, and a change that brings no new lock leaves the
    // waiting one in place.
    if (std::optional<QString> feature = controller->takeNewLock())
        m_unannounced = std::move(feature);
    announce();
}

void PlanGates::announce()
{
    // A snack under a page over the home would go unseen: it waits for the home to show.
    if (!m_unannounced || !m_context.home->isVisible())
        return;
    // Emptied before the snack is shown, so one lock is announced once.
    const QString feature = *std::exchange(m_unannounced, std::nullopt);
    QPointer<PlanGates> self(this);
    std::function<void()> unlock;
    if (manages())
        unlock = [self] {
            if (self)
                openPlan(self->m_context);
        };
    showPlanLockedSnack(m_context.home, m_context.session.locale.locale(), feature, unlock);
}

} // namespace velmora
