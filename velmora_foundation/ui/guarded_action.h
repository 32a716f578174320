#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace velmora {

// Keeps exceptions inside the event handlers of a screen (clicks, other slots) and the tasks they
// start: a failure is logged under the area's tag ("[orders]", "[print]") and shown as a notice in
// the window of `anchor` (while it exists), in the interface language, instead of ending the program
// or vanishing.
class GuardedAction
{
public:
    GuardedAction() = delete;

    // The notice's key, for tests.
    static constexpr const char* noticeKey = "action-failed";

    // Runs `action` at once.
    static void run(QWidget* anchor, const QString& tag, const std::function<void()>& action) noexcept;
    // Starts the task that `start` makes, without waiting for it (as launchTask does). `anchor` is
    // guarded before `start` runs: a task runs at once up to its first pause, and what it changes
    // there may rebuild, and delete, the view that started it.
    static void launch(QWidget* anchor, const std::function<QCoro::Task<>()>& start, const QString& tag);
    // Logs and shows the exception being handled; for a catch block.
    static void reportCurrent(QWidget* anchor, const QString& tag) noexcept;
};

} // namespace velmora
