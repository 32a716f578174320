#pragma once

#include <qcoro/qcorotask.h>

namespace velmora {

// Runs an order action whose outcome the views read from the controller (the refreshed board and
// its error), so the returned success is not needed.
QCoro::Task<> withoutResult(QCoro::Task<bool> action);

} // namespace velmora
