/*
 * Awaits a dialog through runDialog, then schedules its deletion unless it was destroyed while the
 * coroutine was suspended.
 */
#include "velmora_restaurant/counter/ui/pos_dialog_run.h"

#include "velmora_foundation/ui/run_dialog.h"

#include <QDialog>
#include <QPointer>

namespace velmora {

QCoro::Task<> runPosDialogToEnd(QDialog* dialog)
{
    QPointer<QDialog> shown = dialog;
    auto running = runDialog(dialog);
    co_await std::move(running);
    if (shown)
        shown->deleteLater();
}

} // namespace velmora
