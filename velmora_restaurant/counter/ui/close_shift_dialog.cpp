/*
 * Shows a shift's expected cash and sales, compares a typed count with the expected amount and
 * asks the counter to close the shift. showCloseShift() reloads the shift first and opens the
 * dialog on a copy of it. Each edit of the count runs counted(), which updates the difference and
 * the confirm button; submit() then launches send(). The shift can turn out to be gone through a
 * change of the controller or through a refused closing. Both lead to sayGone(), and m_gone is not
 * cleared again, so that dialog can no longer submit.
 */
#include "velmora_restaurant/counter/ui/close_shift_dialog.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/l10n/pos_counts.h"
#include "velmora_restaurant/counter/state/pos_attempt.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_kv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The platform's answers for a shift that is no longer open.
bool closedElsewhere(const ActionFailure& failure)
{
    // PosShiftState::closeShift() throws noShift itself when it holds no shift, so this kind can
    // come without a request having been sent.
    return failure.kind() == ActionFailKind::noShift || failure.code() == u"SHIFT_CLOSED" ||
           failure.code() == u"SHIFT_NOT_FOUND";
}

// A free function holding only the controller, so the reload needs nothing of the dialog and can
// outlast it.
QCoro::Task<> reloadShift(QPointer<PosController> controller)
{
    if (!controller)
        co_return;
    auto reloading = controller->refreshShift();
    co_await std::move(reloading);
}

} // namespace

CloseShiftDialog::CloseShiftDialog(QWidget* context, PosController& controller, PosShift shift,
                                   const QString& languageCode)
    : PosDialogShell(context, languageCode, PosStrings(languageCode)(u"shift_close"),
                     PosStrings(languageCode)(u"cancel"), PosStrings(languageCode)(u"shift_close"),
                     QStringLiteral("shift-close"), {.contentWidth = kWidth, .confirmAccepts = false}),
      m_controller{&controller}, m_shift{std::move(shift)}, m_strings{languageCode}
{
    const QString& lang = languageCode;
    const VmColors& colors = vm(this);
    QVBoxLayout* column = content();
    column->addWidget(posKvRow(lang, m_strings(u"expected_cash"), money(lang, m_shift.expectedMinor), true,
                               std::nullopt, QStringLiteral("shift-close-expected")));
    column->addWidget(posKvRow(lang, m_strings(u"method_cash"), money(lang, m_shift.salesCashMinor), false,
                               std::nullopt, QStringLiteral("shift-close-cash")));
    column->addWidget(posKvRow(lang, m_strings(u"method_card"), money(lang, m_shift.salesCardMinor), false,
                               std::nullopt, QStringLiteral("shift-close-card")));
    column->addWidget(posKvRow(lang, m_strings(u"method_transfer"), money(lang, m_shift.salesTransferMinor), false,
                               std::nullopt, QStringLiteral("shift-close-transfer")));
    if (m_shift.openTabs >= 1) {
        // Only a warning: whether a shift with unpaid tabs may close is the platform's decision.
        auto* warning = new QLabel(pos_counts::openTabs.fill(lang, m_shift.openTabs));
        warning->setObjectName(QStringLiteral("shift-close-tabs"));
        warning->setWordWrap(true);
        WidgetStyle::setTextStyle(warning, colors.warning, lang, VmTextRole::bodyMedium, 800);
        column->addWidget(warning);
    }
    m_counted = PosField::amount(column, lang, m_strings(u"counted_cash"), QStringLiteral("shift-close-counted"));
    // The difference sits between the count and its error text.
    m_differenceRow =
        posKvRow(lang, m_strings(u"difference"), {}, true, std::nullopt, QStringLiteral("shift-close-difference"));
    // The value label is found by the object name passed to posKvRow(); changing one name without
    // the other would leave counted() without its label.
    m_difference = m_differenceRow->findChild<QLabel*>(QStringLiteral("shift-close-difference"));
    column->insertWidget(column->indexOf(m_counted.error), m_differenceRow);
    m_note = PosField::text(column, lang, m_strings(u"shift_note"), QStringLiteral("shift-close-note"), 300);
    connect(m_counted.field, &QLineEdit::textChanged, this, &CloseShiftDialog::counted);
    connect(confirmButton(), &QPushButton::clicked, this, &CloseShiftDialog::submit);
    // The controller's signal may come for other reasons, so the shift is compared each time;
    // m_gone keeps the message from being set again.
    connect(&controller, &PosController::changed, this, [this] {
        if (!m_gone && goneElsewhere())
            sayGone();
    });
    // Puts the difference row and the confirm button in step with the field at the start, before a
    // first textChanged.
    counted();
    m_counted.field->setFocus();
}

void CloseShiftDialog::counted()
{
    const std::optional<qint64> count = parseDinarToMinor(m_counted.field->text());
    if (count) {
        // With 500000 expected and 498000 counted the difference is -2000. A surplus takes the
        // error colour just as a shortage does; only an exact count takes the success colour.
        const qint64 difference = *count - m_shift.expectedMinor;
        m_difference->setText(money(languageCode(), difference));
        WidgetStyle::setTextColor(m_difference, difference == 0 ? vm(this).success : vm(this).error);
    }
    m_differenceRow->setVisible(count.has_value());
    // While a closing is on its way the button is left alone; send() calls counted() after an
    // ordinary failure to catch up.
    if (!frame().isBusy())
        confirmButton()->setEnabled(count.has_value() && !m_gone);
}

bool CloseShiftDialog::goneElsewhere() const
{
    // Ids are compared because another shift may have been opened since this one closed. With the
    // controller itself gone the answer is false, and submit() checks for that on its own.
    return m_controller && (!m_controller->shift() || m_controller->shift()->id != m_shift.id);
}

void CloseShiftDialog::sayGone()
{
    m_gone = true;
    m_counted.setError(m_strings(u"shift_none"));
    confirmButton()->setEnabled(false);
}

void CloseShiftDialog::submit()
{
    if (frame().isBusy() || m_gone || !m_controller)
        return;
    const std::optional<qint64> count = parseDinarToMinor(m_counted.field->text());
    if (!count)
        return;
    m_counted.setError({});
    frame().setBusy(true);
    launchTask(send(*count, m_note.field->text().trimmed()), kCounterLogTag, this);
}

QCoro::Task<> CloseShiftDialog::send(qint64 countedMinor, QString note)
{
    QPointer<CloseShiftDialog> self(this);
    auto closing = attemptPos(m_controller->closeShift(countedMinor, std::move(note)));
    PosAttempt<PosShift> attempt = co_await std::move(closing);
    if (!self)
        co_return;
    frame().setBusy(false);
    if (attempt.value) {
        // Stored before accept(), because showCloseShift() has the dialog's result read through
        // closed().
        m_closed = std::move(attempt.value);
        accept();
    } else if (closedElsewhere(*attempt.failure)) {
        sayGone();
        // Launched with the controller rather than the dialog as its context, as the user may
        // leave the dialog before the reload ends.
        launchTask(reloadShift(m_controller), kCounterLogTag, m_controller);
    } else {
        m_counted.setError(actionFailText(m_strings, *attempt.failure));
        counted();
    }
}

QCoro::Task<std::optional<PosShift>> showCloseShift(QWidget* context, PosController& controller, QString languageCode)
{
    QPointer<QWidget> shown(context);
    // The reload below can take a while, and the widget or the controller may be destroyed during
    // it; the references passed in could not tell.
    QPointer<PosController> counter(&controller);
    auto refreshing = controller.refreshShift();
    co_await std::move(refreshing);
    if (!shown || !counter || !counter->shift())
        co_return std::nullopt;
    auto* dialog = new CloseShiftDialog(shown, *counter, *counter->shift(), languageCode);
    auto running = runPosDialog(dialog, &CloseShiftDialog::closed);
    co_return co_await std::move(running);
}

} // namespace velmora
