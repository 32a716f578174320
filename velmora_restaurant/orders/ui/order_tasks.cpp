#include "velmora_restaurant/orders/ui/order_tasks.h"

namespace velmora {

QCoro::Task<> withoutResult(QCoro::Task<bool> action)
{
    co_await std::move(action);
}

} // namespace velmora
