#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>

class QWidget;

namespace velmora {

// Runs an order action whose outcome the views read from the controller (the refreshed board and
// its error), so the returned success is not needed.
template <class T> QCoro::Task<> withoutResult(QCoro::Task<T> action)
{
    co_await std::move(action);
}

// Starts the order action that `start` makes, from a click of `anchor`, without waiting: a failure
// is logged under "[orders]" and shown in the window of `anchor`, never left to escape. The window
// is found before `start` runs: the action changes the controller at once, and a screen that
// rebuilds on that change may delete `anchor` there.
void launchOrderTask(QWidget* anchor, const std::function<QCoro::Task<>()>& start);

} // namespace velmora
