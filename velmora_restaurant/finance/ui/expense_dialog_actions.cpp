// The expense dialog's actions that wait on the user or on the platform: the date pickers, the
// photo picker, the photo's download, the delete confirmation, and the dialog's own opening.
#include "velmora_foundation/core/images/image_error_text.h"
#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/platform/file_picker_io.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/state/expense_editor.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/ui/expense_dialog.h"

#include <QDate>

namespace velmora {

namespace {

// Shared by the notices raised over the open dialog and by the one shown over the screen behind it
// after closing.
constexpr const char* kDialogNoticeKey = "fin-expense-notice";

// Text that does not match the pattern, or names no real day such as 2023-02-30, gives an invalid
// QDate and no error, so the caller has to test isValid().
QDate dayOf(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Static, with the dialog held through a QPointer, because the dialog can be destroyed while the
// picker is open. `self` is used unchecked up to the wait, so the caller must pass a live dialog,
// and it is tested again before the editor is touched.
QCoro::Task<> ExpenseDialog::pickDate(QPointer<ExpenseDialog> self, DateField field)
{
    const ExpenseEditor& editor = *self->m_editor;
    const QString code = self->language();
    const RpStrings t = RpStrings::of(code);
    // An expense with no end date yet opens the end picker on its spending day. If the stored text
    // cannot be read, today is used instead.
    QDate initial = dayOf(field == DateField::until && editor.until() ? *editor.until() : editor.spentOn());
    if (!initial.isValid())
        initial = QDate::currentDate();
    // The bounds follow the initial day, not today: 2024-07-15 gives 2019-01-01 to 2029-01-01, so
    // an old expense still opens within its own range.
    const QDate first(initial.year() - 5, 1, 1);
    const QDate last(initial.year() + 5, 1, 1);
    auto* made = new DatePickerDialog(initial, first, last, words::ok.pick(code), words::cancel.pick(code), self);
    // The picker can be deleted during the wait, for instance along with its parent; the QPointer
    // then turns null and there is no result to read.
    QPointer<DatePickerDialog> picker(made);
    auto shown = runDialog(made);
    const int result = co_await std::move(shown);
    if (!picker)
        co_return;
    // The day is read out first, and the picker is released before the checks below, so a
    // cancelled choice frees it as well.
    const QDate chosen = picker->date();
    picker->deleteLater();
    if (!self || result != QDialog::Accepted || !chosen.isValid())
        co_return;
    if (field == DateField::spentOn)
        self->m_editor->setSpentOn(FinanceController::iso(chosen));
    else
        self->m_editor->setUntil(FinanceController::iso(chosen));
}

QCoro::Task<> ExpenseDialog::pickPhoto(QPointer<ExpenseDialog> self)
{
    auto picking = pickImage();
    UploadImageChoice choice = co_await std::move(picking);
    if (!self)
        co_return;
    // A file the platform would refuse is neither read nor sent; the photo chosen before stays.
    if (choice.refusal != ImageError::none) {
        Notice::show(self, imageErrorText(AppL10n::of(self->language()), choice.refusal),
                     QString::fromLatin1(kDialogNoticeKey), self->m_frame.noticePlacement());
        co_return;
    }
    // A result with neither a refusal nor an image changes nothing, so an earlier choice stays in
    // the editor.
    if (choice.image)
        self->m_editor->choosePhoto(std::move(*choice.image));
}

QCoro::Task<> ExpenseDialog::download(QPointer<ExpenseDialog> self)
{
    // Language and file name are copied out before the first wait, so the save and its failure
    // message need nothing more from the editor. Closing the dialog during the fetch drops the
    // bytes; closing it during the save only drops the notice.
    const QString code = self->language();
    const QString fileName = self->m_editor->storedPhotoFileName();
    auto fetching = self->m_editor->storedPhoto();
    std::optional<QByteArray> bytes = co_await std::move(fetching);
    // Nothing came: nothing to save, and nothing to say.
    if (!self || !bytes)
        co_return;
    auto saving = saveBytes(fileName, std::move(*bytes), code);
    const SaveOutcome outcome = co_await std::move(saving);
    // Only a failed save is reported; every other outcome ends silently.
    if (self && outcome == SaveOutcome::failed)
        Notice::show(self, RpStrings::of(code)(u"x_write_failed"), QString::fromLatin1(kDialogNoticeKey),
                     self->m_frame.noticePlacement());
}

QCoro::Task<> ExpenseDialog::confirmDelete(QPointer<ExpenseDialog> self)
{
    const QString code = self->language();
    const RpStrings t = RpStrings::of(code);
    MessageBox::Confirmation asked;
    asked.language = code;
    asked.text = t(u"e_delete_ask");
    asked.cancelLabel = t(u"e_cancel");
    asked.confirmLabel = t(u"e_delete");
    asked.dialogKey = QStringLiteral("fin-expense-delete-ask");
    asked.keyPrefix = QStringLiteral("fin-confirm");
    asked.frame.confirmKey = QStringLiteral("fin-expense-delete-yes");
    auto answering = MessageBox::confirm(self, std::move(asked));
    const bool confirmed = co_await std::move(answering);
    if (!self || !confirmed)
        co_return;
    // Reached only after a yes with the dialog still alive. Nothing is awaited or closed here:
    // this coroutine ends once the editor has been told.
    self->m_editor->deleteExpense();
}

QCoro::Task<> showExpenseDialog(QWidget* context, QPointer<FinanceController> finance, std::optional<Expense> existing,
                                QPointer<LocaleController> locale, const Clock* clock)
{
    if (!finance || !clock)
        co_return;
    // The context may vanish while the dialog is open, so it is watched separately from the
    // dialog, whose parent is the context's window and not the context itself.
    QPointer<QWidget> over(context);
    QPointer<ExpenseDialog> dialog =
        new ExpenseDialog(*finance, std::move(existing), locale, *clock, context ? context->window() : nullptr);
    auto shown = runDialog(dialog);
    co_await std::move(shown);
    if (!dialog)
        co_return;
    // The notice is a string key, looked up only when shown. The language is read after the wait,
    // so a switch made while the dialog was open is respected.
    const QString notice = dialog->closingNotice();
    const QString code = locale ? locale->locale() : QStringLiteral("ar");
    dialog->deleteLater();
    if (over && !notice.isEmpty())
        Notice::show(over, RpStrings::of(code)(notice), QString::fromLatin1(kDialogNoticeKey));
}

} // namespace velmora
