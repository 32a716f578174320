#include "velmora_restaurant/orders/ui/order_tasks.h"

#include "velmora_foundation/ui/guarded_action.h"

#include <QWidget>

namespace velmora {

QCoro::Task<> withoutResult(QCoro::Task<bool> action)
{
    co_await std::move(action);
}

void launchOrderTask(QWidget* anchor, QCoro::Task<> task)
{
    GuardedAction::launch(anchor ? anchor->window() : nullptr, std::move(task), QStringLiteral("[orders]"));
}

} // namespace velmora
