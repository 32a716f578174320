/*
 * Launches a form's write as a coroutine, then gives the form its outcome before closing on
 * success.
 */
#include "velmora_foundation/ui/sending_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"

#include <QPointer>

namespace velmora {

SendingDialog::SendingDialog(QString logTag, QWidget* parent) : QDialog(parent), m_logTag(std::move(logTag)) {}

void SendingDialog::send(QCoro::Task<bool> write)
{
    launchTask(finish(std::move(write)), m_logTag, this);
}

QCoro::Task<> SendingDialog::finish(QCoro::Task<bool> write)
{
    // The dialog may be destroyed during the await: this guard then reads null, where `this` would
    // dangle.
    QPointer<SendingDialog> self(this);
    const bool taken = co_await std::move(write);
    if (!self)
        co_return;
    answered(taken);
    if (taken)
        accept();
}

} // namespace velmora
