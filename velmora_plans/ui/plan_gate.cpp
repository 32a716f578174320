/*
 * Stacks a page with a locked view that is built on demand. The page is added once and kept, while
 * update() drops a stale view, makes a new one if the lock holds, then picks what shows.
 */
#include "velmora_plans/ui/plan_gate.h"

#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/locked_feature_view.h"

namespace velmora {

PlanGate::PlanGate(QString feature, QWidget* page, PlanController* plan, MakeLockedView makeLocked, QWidget* parent)
    : ShownPageStack(parent), m_feature(std::move(feature)), m_page(page), m_plan(plan),
      m_makeLocked(std::move(makeLocked))
{
    addWidget(m_page);
}

void PlanGate::update(const QString& actionsKey)
{
    // A null or destroyed controller counts as unlocked, so the page shows.
    const bool locked = m_plan && m_plan->locked(m_feature);
    if (m_locked && (!locked || m_lockedFor != actionsKey)) {
        removeWidget(m_locked);
        // The view's own button may have started this change.
        m_locked->deleteLater();
        m_locked = nullptr;
    }
    if (locked && !m_locked) {
        m_locked = m_makeLocked(m_feature);
        m_lockedFor = actionsKey;
        addWidget(m_locked);
    }
    setCurrentWidget(m_locked ? static_cast<QWidget*>(m_locked) : m_page);
}

} // namespace velmora
