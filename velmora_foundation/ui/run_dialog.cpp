#include "velmora_foundation/ui/run_dialog.h"

#include "velmora_foundation/core/tasks/completion.h"

#include "velmora_foundation/ui/outside_tap_cover.h"

#include <QDialog>

namespace velmora {

namespace {

QCoro::Task<int> waitForResult(Completion<int> finished)
{
    auto waiting = finished.wait();
    const std::optional<int> result = co_await std::move(waiting);
    co_return result.value_or(QDialog::Rejected);
}

Completion<int> finishOf(QDialog* dialog)
{
    Completion<int> finished;
    // The connection holds the resolver: a dialog destroyed unanswered drops it, and the waiter
    // gets Rejected instead of hanging.
    QObject::connect(dialog, &QDialog::finished, dialog, finished.resolver());
    return finished;
}

} // namespace

QCoro::Task<int> runDialog(QDialog* dialog)
{
    Completion<int> finished = finishOf(dialog);
    dialog->open();
    return waitForResult(std::move(finished));
}

QCoro::Task<int> runDialogLeftOutside(QDialog* dialog, std::function<void()> tapped)
{
    if (!dialog->parentWidget())
        return runDialog(dialog);
    Completion<int> finished = finishOf(dialog);
    // Qt's modality would hold the press away from the cover, which stands in for it.
    dialog->setWindowModality(Qt::NonModal);
    new OutsideTapCover(dialog, std::move(tapped));
    dialog->setResult(0);
    dialog->show();
    return waitForResult(std::move(finished));
}

} // namespace velmora
