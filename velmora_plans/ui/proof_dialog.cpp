/*
 * Collects a payment proof and sends it through a form controller. The controller holds the form's
 * state: edits go from the widgets to it, its changed signal brings rebuild, which writes that
 * state back to the widgets, and its sent signal accepts the dialog. The amount and the note are
 * the exception: rebuild never writes them, so typing is not disturbed. The date is chosen in a
 * second dialog, run by a coroutine that must survive the loss of either dialog while it waits.
 */
#include "velmora_plans/ui/proof_dialog.h"

#include "velmora_foundation/core/platform/file_picker_io.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/gaps_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_plans/l10n/account_strings.h"
#include "velmora_plans/state/account_controller.h"
#include "velmora_plans/state/proof_form_controller.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The dialog and the form come as QPointers because both may be destroyed while the picker is
// open. The form is used unchecked only before the wait.
QCoro::Task<> runDatePicker(QPointer<ProofDialog> dialog, QPointer<ProofFormController> form, QString language)
{
    const AccountStrings s = AccountStrings::of(language);
    auto* picker = new DatePickerDialog(form->paidOn(), form->earliestDay(), form->latestDay(), s.t(u"ok"),
                                        s.t(u"cancel"), dialog);
    QPointer<DatePickerDialog> guard(picker);
    auto shown = runDialog(picker);
    const int result = co_await std::move(shown);
    // The picker is a child of the dialog, so destroying the dialog takes the picker with it;
    // there is then no date to read and nothing left to delete.
    if (!guard)
        co_return;
    const QDate chosen = guard->date();
    // The date is read before this. Deleting later rather than at once lets picker code that may
    // still be on the stack finish.
    guard->deleteLater();
    // Cancelling leaves the former date as it was.
    if (form && result == QDialog::Accepted)
        form->setPaidOn(chosen);
}

} // namespace

ProofDialog::ProofDialog(std::unique_ptr<ProofFormController> controller, LocaleController& locale, QWidget* parent)
    : QDialog{parent}, m_controller{adoptChild(std::move(controller), this)}, m_locale{locale}
{
    setObjectName(QString::fromLatin1(key));
    const QString lang = m_locale.locale();
    const GapsL10n g = GapsL10n::forLang(lang);
    DialogFrameOptions options;
    // Send must not close the dialog: a proof can still be refused, and only the controller's sent
    // signal accepts.
    options.confirmAccepts = false;
    options.confirmKey = QString::fromLatin1(submitKey);
    options.contentWidth = 420;
    const DialogFrame frame =
        DialogFrame::build(this, lang, g.payFormTitle(), g.payCancel(), g.paySubmit(), QStringLiteral("pay"), options);
    m_cancel = frame.cancel;
    m_submit = frame.confirm;
    QVBoxLayout* column = frame.content;

    const PaymentAccount& shown = m_controller->account();
    // With one method or none there is nothing to choose, so m_method stays null and rebuild has
    // to check it.
    if (shown.methods.size() > 1) {
        column->addWidget(DialogFrame::caption(lang, g.payMethod()));
        m_method = new ChoiceBox;
        m_method->setObjectName(QString::fromLatin1(methodKey));
        // The label is only for reading; the method itself goes into the item data, which
        // setMethod and the lookup in rebuild use.
        for (const QString& method : shown.methods)
            m_method->addItem(paymentMethodLabel(method), method);
        // activated fires for the user's choice only, not for the setCurrentIndex in rebuild, so
        // writing the state back does not loop into the controller.
        connect(m_method, &QComboBox::activated, this,
                [this](int index) { m_controller->setMethod(m_method->itemData(index).toString()); });
        column->addWidget(m_method);
    }

    column->addWidget(DialogFrame::caption(lang, g.payAmount()));
    m_amount = new QLineEdit(m_controller->amountText());
    m_amount->setObjectName(QString::fromLatin1(amountKey));
    // An amount is typed from left to right even when the dialog is laid out from right to left.
    m_amount->setLayoutDirection(Qt::LeftToRight);
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The field is filled from the controller once, above; from here on the text flows only from
    // the field to the controller.
    connect(m_amount, &QLineEdit::textEdited, m_controller, &ProofFormController::setAmountText);
    column->addWidget(m_amount);

    m_date = WidgetStyle::button(dateKey, "outlined", nullptr);
    connect(m_date, &QPushButton::clicked, this, &ProofDialog::pickDate);
    // Sized to their text: a stretched button with an icon lays out wrongly from right to left.
    column->addWidget(m_date, 0, Qt::AlignLeading);

    column->addWidget(DialogFrame::caption(lang, g.payNote()));
    m_note = new QLineEdit;
    m_note->setObjectName(QString::fromLatin1(noteKey));
    m_note->setMaxLength(ProofFormController::maxNoteLength);
    m_noteCount = WidgetStyle::label(nullptr);
    m_noteCount->setAlignment(Qt::AlignTrailing);
    // A count keeps to the end of the field in either direction, whatever its figures' own.
    alignToReadingSide(m_noteCount);
    connect(m_note, &QLineEdit::textEdited, m_controller, &ProofFormController::setNote);
    // The counter below the field needs a rebuild on every change of the text, including one made
    // by code, for which textEdited stays silent.
    connect(m_note, &QLineEdit::textChanged, this, &ProofDialog::rebuild);
    column->addWidget(m_note);
    column->addWidget(m_noteCount);

    // m_receipt exists only where a picture can be picked. Elsewhere a text explains why, and
    // rebuild keeps Send off.
    if (canPickImages()) {
        m_receipt = WidgetStyle::button(receiptKey, "outlined", nullptr);
        connect(m_receipt, &QPushButton::clicked, m_controller, &ProofFormController::pickReceipt);
        column->addWidget(m_receipt, 0, Qt::AlignLeading);
    } else {
        column->addWidget(WidgetStyle::bidiText(nullptr, g.payReceiptCant(), vm(this).textMuted, lang,
                                                VmTextRole::bodySmall, false, QString::fromLatin1(receiptCantKey)));
    }

    m_error = WidgetStyle::bidiText(nullptr, {}, vm(this).error, lang, VmTextRole::bodyMedium, false,
                                    QString::fromLatin1(errorKey));
    column->addWidget(m_error);

    connect(m_submit, &QPushButton::clicked, m_controller, &ProofFormController::submit);
    // Connected only once the widgets that rebuild uses without a null check exist. The call at
    // the end gives the date and receipt buttons, made without text, their first captions.
    connect(m_controller, &ProofFormController::changed, this, &ProofDialog::rebuild);
    connect(m_controller, &ProofFormController::sent, this, &QDialog::accept);
    rebuild();
}

ProofDialog::~ProofDialog() = default;

void ProofDialog::pickDate()
{
    launchTask(runDatePicker(this, m_controller, m_locale.locale()), kPlansLogTag, this);
}

// Runs on each change of the controller and of the note, so it must be cheap to repeat and must
// not create widgets or start anything.
void ProofDialog::rebuild()
{
    const QString lang = m_locale.locale();
    const GapsL10n g = GapsL10n::forLang(lang);
    const VmColors& c = vm(this);
    const bool busy = m_controller->busy();

    // findData gives -1 for a method that is not in the list, which would leave the box blank; max
    // turns it into 0 and the first entry shows.
    if (m_method)
        m_method->setCurrentIndex(std::max(0, m_method->findData(m_controller->method())));
    WidgetStyle::setText(m_date, g.payDate() + QStringLiteral(": ") + dayText(m_controller->paidOn()));
    m_date->setIcon(Icons::icon(IconName::calendar, c.text));
    WidgetStyle::setEnabled(m_date, !busy);
    // Counted from the field itself, so it is right whatever the controller holds. With 12
    // characters typed it shows 12, a slash and the limit. size() counts UTF-16 units, so many
    // emoji count as two.
    WidgetStyle::setText(m_noteCount,
                         QStringLiteral("%1/%2").arg(m_note->text().size()).arg(ProofFormController::maxNoteLength));
    WidgetStyle::setTextStyle(m_noteCount, c.textMuted, lang, VmTextRole::bodySmall);
    if (m_receipt) {
        const std::optional<PickedImage>& receipt = m_controller->receipt();
        WidgetStyle::setText(m_receipt, receipt ? receipt->name : g.payReceiptPick());
        m_receipt->setIcon(receipt ? Icons::icon(IconName::check, c.success) : Icons::icon(IconName::addPhoto, c.text));
        WidgetStyle::setEnabled(m_receipt, !busy);
    }

    QString error;
    // Each problem has its own text, and a refusal picks it by the code the controller kept. There
    // is no default, so that a compiler can warn when a new problem is not handled here.
    switch (m_controller->problem()) {
    case ProofFormController::Problem::none:
        break;
    case ProofFormController::Problem::amount:
        error = g.payErrAmount();
        break;
    case ProofFormController::Problem::receipt:
        error = g.payErrReceipt();
        break;
    case ProofFormController::Problem::refused:
        error = g.payError(m_controller->refusalCode());
        break;
    }
    m_error->setText(error);
    // Hidden when empty, so that the label takes no room in the column.
    m_error->setVisible(!error.isEmpty());
    WidgetStyle::setEnabled(m_cancel, !busy);
    // Without a way to pick the receipt nothing could be sent.
    WidgetStyle::setEnabled(m_submit, !busy && canPickImages());
}

} // namespace velmora
