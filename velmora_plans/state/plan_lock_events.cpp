/*
 * Relays each non-empty feature given to report() as a locked signal from one shared object.
 */
#include "velmora_plans/state/plan_lock_events.h"

namespace velmora {

PlanLockEvents& PlanLockEvents::instance()
{
    static PlanLockEvents events;
    return events;
}

void PlanLockEvents::report(const QString& feature, const QString& path)
{
    if (!feature.isEmpty())
        emit locked(feature, path);
}

} // namespace velmora
