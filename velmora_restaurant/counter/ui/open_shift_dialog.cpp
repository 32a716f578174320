/*
 * Asks for an amount of money and opens a shift with it through the controller. submit() parses
 * the text into minor units and starts send(), which waits for the controller's answer; the dialog
 * closes on success and otherwise shows the failure at the field. The busy state, set before
 * send() starts and cleared after the answer, keeps a second submit from opening the shift twice.
 */
#include "velmora_restaurant/counter/ui/open_shift_dialog.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/state/pos_attempt.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_dialog_run.h"

#include <QLineEdit>
#include <QPushButton>

namespace velmora {

OpenShiftDialog::OpenShiftDialog(QWidget* context, PosController& controller, const QString& languageCode)
    : PosDialogShell(context, languageCode, PosStrings(languageCode)(u"shift_open"),
                     PosStrings(languageCode)(u"cancel"), PosStrings(languageCode)(u"shift_open"),
                     QStringLiteral("shift-open"), {.contentWidth = kWidth, .confirmAccepts = false}),
      m_controller{&controller}, m_strings{languageCode}
{
    m_float =
        PosField::amount(content(), languageCode, m_strings(u"opening_float"), QStringLiteral("shift-open-float"));
    m_float.field->setText(QStringLiteral("0"));
    // With the "0" selected, the first key replaces it: typing 50 gives "50", not "050".
    m_float.field->selectAll();
    m_float.field->setFocus();
    connect(confirmButton(), &QPushButton::clicked, this, &OpenShiftDialog::submit);
}

void OpenShiftDialog::submit()
{
    if (frame().isBusy() || !m_controller)
        return;
    // Text that is no amount stops here, before the dialog turns busy, so it can be corrected at
    // once.
    const std::optional<qint64> amount = parseDinarToMinor(m_float.field->text());
    if (!amount) {
        m_float.setError(m_strings(u"err_invalid"));
        return;
    }
    m_float.setError({});
    frame().setBusy(true);
    launchTask(send(*amount), kCounterLogTag, this);
}

QCoro::Task<> OpenShiftDialog::send(qint64 floatMinor)
{
    // The dialog may be destroyed while the request runs. After the co_await no member may be
    // touched until this pointer has been checked.
    QPointer<OpenShiftDialog> self(this);
    auto opening = attemptPos(m_controller->openShift(floatMinor));
    const std::optional<ActionFailure> failure = co_await std::move(opening);
    if (!self)
        co_return;
    frame().setBusy(false);
    if (failure)
        m_float.setError(actionFailText(m_strings, *failure));
    else
        accept();
}

QCoro::Task<> showOpenShift(QWidget* context, PosController& controller, QString languageCode)
{
    // This is not a coroutine itself: the dialog is built during the call, while the caller's
    // references are still valid.
    return runPosDialogToEnd(new OpenShiftDialog(context, controller, languageCode));
}

} // namespace velmora
