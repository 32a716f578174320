/*
 * A complaint runs as a coroutine that owns its arguments, holds the controller weakly and
 * translates ApiException on the way out.
 */
#include "velmora_restaurant/orders/state/customer_complaint_submit.h"

#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QPointer>

#include <stdexcept>

namespace velmora {

namespace {

QCoro::Task<> submitComplaint(QPointer<OrdersController> orders, QString orderId, QString reasonText)
{
    // Tested when a submission runs, not when the function was made; the throw reaches whoever
    // awaits the task.
    if (!orders)
        throw std::runtime_error("the restaurant's orders are gone");
    try {
        auto call = orders->complainAboutCustomer(std::move(orderId), std::move(reasonText));
        co_await std::move(call);
    } catch (const ApiException& error) {
        throw AuthV2Exception{error.status(), error.code()};
    }
}

} // namespace

ComplaintSubmit complaintSubmitFor(OrdersController* orders, QString orderId)
{
    // The id is copied on each run, so the function can be called again.
    return [orders = QPointer<OrdersController>(orders), orderId](QString reasonText) {
        return submitComplaint(orders, orderId, std::move(reasonText));
    };
}

} // namespace velmora
