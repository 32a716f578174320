#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velmora {

class PosController;

// "Operations not sent": one row per waiting operation that keeps failing, in queue order, with
// the time it was made, why its last attempt failed and what the cashier knows it by, and its "Stop
// sending"; then "Close". The rows follow the controller: an operation that goes through or is
// stopped leaves the list, and the dialog closes once none is left. Finishes when it closes.
// `controller` must outlive the dialog. Test keys: "pos-stuck-list"; its rows "pos-stuck-" + index,
// each with its text "pos-stuck-text" and its button "pos-stuck-stop".
QCoro::Task<> showStuckOperations(QWidget* context, PosController& controller, QString language);

} // namespace velmora
