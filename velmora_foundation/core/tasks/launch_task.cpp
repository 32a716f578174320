/*
 * Awaits a task inside a coroutine that catches whatever it throws, so a failure ends in the log.
 */
#include "velmora_foundation/core/tasks/launch_task.h"

namespace velmora::detail {

QCoro::Task<> runLaunched(QCoro::Task<> task, QPointer<const QObject> owner, bool hasOwner, QString tag)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        // A null `owner` can mean none was given or that it is gone; `hasOwner` tells the two
        // apart, so a task without an owner still has its failure logged.
        if (!hasOwner || owner)
            qWarning().noquote() << tag << "task failed:" << e.what();
    } catch (...) {
        if (!hasOwner || owner)
            qWarning().noquote() << tag << "task failed with an unknown error";
    }
}

} // namespace velmora::detail
