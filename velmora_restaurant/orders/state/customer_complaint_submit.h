#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace velmora {

class OrdersController;

// What the complaint dialog runs with the reason text: it finishes on success and fails with an
// AuthV2Exception carrying the server's error code.
using ComplaintSubmit = std::function<QCoro::Task<>(QString reasonText)>;

// The complaint about the customer of `orderId`, sent through the orders controller. A refusal or
// a missing answer of the platform (ApiException) reaches the dialog as an AuthV2Exception with the
// same status and code, a network failure exactly when no answer came; any other failure passes
// unchanged. A controller gone meanwhile fails the submission. `orders` may be destroyed first.
ComplaintSubmit complaintSubmitFor(OrdersController* orders, QString orderId);

} // namespace velmora
