#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace velmora {

// Runs an order action whose outcome the views read from the controller (the refreshed board and
// its error), so the returned success is not needed.
QCoro::Task<> withoutResult(QCoro::Task<bool> action);

// Starts an order action from a click of `anchor` without waiting: a failure is logged under
// "[orders]" and shown in the window of `anchor`, never left to escape.
void launchOrderTask(QWidget* anchor, QCoro::Task<> task);

} // namespace velmora
