/*
 * Builds a form with an in/out switch, an amount and a reason, and sends the move through the
 * counter. A click on confirm runs submit(), which reads the fields through CashMoveInput and
 * launches send() only when they give a move. The frame is marked busy before the launch and freed
 * once the answer is in, so a second submit() meanwhile returns at once. Success accepts the
 * dialog; a failure shows as the reason field's error and leaves the typed values for another try.
 */
#include "velmora_restaurant/counter/ui/cash_move_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/cash_move_input.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/state/pos_attempt.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_dialog_run.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

CashMoveDialog::CashMoveDialog(QWidget* context, PosController& controller, const QString& languageCode)
    : PosDialogShell(context, languageCode, PosStrings(languageCode)(u"cash_move"), PosStrings(languageCode)(u"cancel"),
                     PosStrings(languageCode)(u"confirm"), QStringLiteral("cash-move"),
                     {.contentWidth = kWidth, .confirmAccepts = false}),
      m_controller{&controller}, m_strings{languageCode}
{
    // The two ways as one segmented switch; taking cash out is the usual move.
    auto* ways = new QHBoxLayout;
    ways->setSpacing(8);
    // A button group is exclusive by default: checking one way unchecks the other, so kind() needs
    // to look at m_in alone.
    auto* group = new QButtonGroup(this);
    m_in = WidgetStyle::button("cash-move-in", "chip", nullptr);
    m_out = WidgetStyle::button("cash-move-out", "chip", nullptr);
    for (QPushButton* way : {m_in, m_out}) {
        way->setCheckable(true);
        way->setMinimumHeight(40);
        group->addButton(way);
        ways->addWidget(way, 1);
    }
    WidgetStyle::setText(m_in, m_strings(u"cash_in"));
    WidgetStyle::setText(m_out, m_strings(u"cash_out"));
    m_out->setChecked(true);
    content()->addLayout(ways);

    m_amount = PosField::amount(content(), languageCode, m_strings(u"amount_da"), QStringLiteral("cash-move-amount"));
    m_reason = PosField::text(content(), languageCode, m_strings(u"reason"), QStringLiteral("cash-move-reason"), 200);
    m_amount.field->setFocus();
    connect(confirmButton(), &QPushButton::clicked, this, &CashMoveDialog::submit);
}

QString CashMoveDialog::kind() const
{
    return m_in->isChecked() ? QStringLiteral("IN") : QStringLiteral("OUT");
}

void CashMoveDialog::submit()
{
    if (frame().isBusy() || !m_controller)
        return;
    const std::optional<CashMoveInput> input =
        CashMoveInput::read(kind(), m_amount.field->text(), m_reason.field->text());
    // read() gives a move or nothing, without telling which field was at fault, so one general
    // message is shown at the reason.
    if (!input) {
        m_reason.setError(m_strings(u"err_invalid"));
        return;
    }
    m_reason.setError({});
    frame().setBusy(true);
    launchTask(send(input->kind, input->amountMinor, input->reason), kCounterLogTag, this);
}

QCoro::Task<> CashMoveDialog::send(QString kind, qint64 amountMinor, QString reason)
{
    QPointer<CashMoveDialog> self(this);
    auto moving = attemptPos(m_controller->cashMove(std::move(kind), amountMinor, std::move(reason)));
    // attemptPos() hands the failure back as a value; an empty result means the move went through.
    const std::optional<ActionFailure> failure = co_await std::move(moving);
    if (!self)
        co_return;
    frame().setBusy(false);
    if (failure)
        m_reason.setError(actionFailText(m_strings, *failure));
    else
        accept();
}

// Not a coroutine itself: the dialog is built during the call, before `context` or `controller`
// can go away, and the task that runs it is handed on.
QCoro::Task<> showCashMove(QWidget* context, PosController& controller, QString languageCode)
{
    return runPosDialogToEnd(new CashMoveDialog(context, controller, languageCode));
}

} // namespace velmora
