/*
 * Asks the two questions of the tables page, the details of a new table and the consent to replace
 * a code, and returns each answer as an awaitable task. The add dialog is built by hand from three
 * text fields, whose contents go through NewTable::read, so a caller receives a checked table or
 * nothing. The replacement question is only a filled-in request to the shared message box.
 */
#include "velmora_restaurant/tables/ui/tables_dialogs.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Applies to the three fields alike; the seats get their real limit in NewTable::read.
constexpr int kFieldMax = 40;

// Adds a caption with its edit below it, so the order of the calls is the order on screen. The
// dialog owns the edit.
QLineEdit* field(QDialog* dialog, QVBoxLayout* content, const QString& language, const QString& caption,
                 const char* key)
{
    content->addWidget(DialogFrame::caption(language, caption));
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QString::fromLatin1(key));
    edit->setMaxLength(kFieldMax);
    content->addWidget(edit);
    return edit;
}

} // namespace

std::optional<NewTable> NewTable::read(const QString& label, const QString& seats, const QString& section)
{
    const QString name = label.trimmed();
    bool whole = false;
    // toInt clears the flag for anything that is not entirely an integer: " 12 " gives 12, while
    // "4.5" and "" fail. "0" and "101" convert but are refused by the range check below.
    const int count = seats.trimmed().toInt(&whole);
    if (name.isEmpty() || !whole || count < 1 || count > 100)
        return std::nullopt;
    return NewTable{name, count, section.trimmed()};
}

QCoro::Task<std::optional<NewTable>> askNewTable(QWidget* context, QString language)
{
    // A QPointer, because the parent window may delete the dialog while the coroutine waits; it
    // then reads as null instead of dangling.
    QPointer<QDialog> dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("add-table"));
    DialogFrameOptions options;
    options.confirmKey = QStringLiteral("add-table-save");
    options.confirmMinWidth = 120;
    options.confirmMinHeight = 44;
    const DialogFrame frame =
        DialogFrame::build(dialog, language, tables_texts::add.pick(language), words::cancel.pick(language),
                           words::save.pick(language), QStringLiteral("add-table"), options);
    QLineEdit* label =
        field(dialog, frame.content, language, tables_texts::labelField.pick(language), "add-table-label");
    QLineEdit* seats =
        field(dialog, frame.content, language, tables_texts::seatsField.pick(language), "add-table-seats");
    seats->setText(QStringLiteral("4"));
    // Only a hint to on-screen keyboards. Letters can still be typed or pasted, which is why read
    // checks the number.
    seats->setInputMethodHints(Qt::ImhDigitsOnly);
    // Keeps the number running left to right when the rest of the dialog is laid out right to
    // left.
    seats->setLayoutDirection(Qt::LeftToRight);
    QLineEdit* section =
        field(dialog, frame.content, language, tables_texts::sectionField.pick(language), "add-table-section");
    label->setFocus();
    auto running = runDialog(dialog);
    const int answer = co_await std::move(running);
    // The fields are read before the dialog goes; it may have gone with its window already.
    if (!dialog)
        co_return std::nullopt;
    const std::optional<NewTable> typed =
        answer == QDialog::Accepted ? NewTable::read(label->text(), seats->text(), section->text()) : std::nullopt;
    // Runs after the fields are read, since they are children of the dialog and go with it.
    dialog->deleteLater();
    co_return typed;
}

QCoro::Task<bool> confirmReplaceCode(QWidget* context, QString language)
{
    MessageBox::Confirmation asked;
    asked.language = language;
    asked.text = tables_texts::replaceQuestion.pick(language);
    asked.cancelLabel = words::cancel.pick(language);
    asked.confirmLabel = words::save.pick(language);
    asked.dialogKey = QStringLiteral("replace-code");
    asked.keyPrefix = QStringLiteral("confirm");
    asked.textKey = QStringLiteral("confirm-text");
    asked.frame.confirmKey = QStringLiteral("confirm-yes");
    asked.frame.confirmMinWidth = 100;
    asked.frame.confirmMinHeight = 44;
    // No co_await here: the message box's own task is handed back, and the request is moved into
    // the call, so it does not depend on this function's locals.
    return MessageBox::confirm(context ? context->window() : nullptr, std::move(asked));
}

} // namespace velmora
