#include "velmora_foundation/ui/run_dialog.h"

#include "velmora_foundation/core/tasks/completion.h"

#include <QDialog>

namespace velmora {

namespace {

QCoro::Task<int> waitForResult(Completion<int> finished)
{
    auto waiting = finished.wait();
    const std::optional<int> result = co_await std::move(waiting);
    co_return result.value_or(QDialog::Rejected);
}

} // namespace

QCoro::Task<int> runDialog(QDialog* dialog)
{
    Completion<int> finished;
    // The connection holds the resolver: a dialog destroyed unanswered drops it, and the waiter
    // gets Rejected instead of hanging.
    QObject::connect(dialog, &QDialog::finished, dialog, finished.resolver());
    dialog->open();
    return waitForResult(std::move(finished));
}

} // namespace velmora
