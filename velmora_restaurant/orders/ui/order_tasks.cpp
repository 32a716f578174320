/*
 * Hands an order action to GuardedAction with the anchor's top-level window, or with no window for
 * a null anchor.
 */
#include "velmora_restaurant/orders/ui/order_tasks.h"

#include "velmora_foundation/ui/guarded_action.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"

#include <QWidget>

namespace velmora {

void launchOrderTask(QWidget* anchor, const std::function<QCoro::Task<>()>& start)
{
    GuardedAction::launch(anchor ? anchor->window() : nullptr, start, kOrdersLogTag);
}

} // namespace velmora
