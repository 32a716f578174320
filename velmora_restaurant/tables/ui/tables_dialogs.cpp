#include "velmora_restaurant/tables/ui/tables_dialogs.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kFieldMax = 40;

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
    const int count = seats.trimmed().toInt(&whole);
    if (name.isEmpty() || !whole || count < 1 || count > 100)
        return std::nullopt;
    return NewTable{name, count, section.trimmed()};
}

QCoro::Task<std::optional<NewTable>> askNewTable(QWidget* context, QString language)
{
    QPointer<QDialog> dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("add-table"));
    DialogFrameOptions options;
    options.confirmKey = QStringLiteral("add-table-save");
    const DialogFrame frame =
        DialogFrame::build(dialog, language, tables_texts::add.pick(language), words::cancel.pick(language),
                           words::save.pick(language), QStringLiteral("add-table"), options);
    frame.confirm->setMinimumSize(120, 44);
    QLineEdit* label =
        field(dialog, frame.content, language, tables_texts::labelField.pick(language), "add-table-label");
    QLineEdit* seats =
        field(dialog, frame.content, language, tables_texts::seatsField.pick(language), "add-table-seats");
    seats->setText(QStringLiteral("4"));
    seats->setInputMethodHints(Qt::ImhDigitsOnly);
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
    dialog->deleteLater();
    co_return typed;
}

QCoro::Task<bool> confirmReplaceCode(QWidget* context, QString language)
{
    QPointer<QDialog> dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("replace-code"));
    DialogFrameOptions options;
    options.confirmKey = QStringLiteral("confirm-yes");
    const DialogFrame frame = DialogFrame::build(dialog, language, QString(), words::cancel.pick(language),
                                                 words::save.pick(language), QStringLiteral("confirm"), options);
    frame.title->hide();
    frame.confirm->setMinimumSize(100, 44);
    auto* question = new QLabel(tables_texts::replaceQuestion.pick(language), dialog);
    question->setObjectName(QStringLiteral("confirm-text"));
    question->setWordWrap(true);
    WidgetStyle::setTextStyle(question, vm(dialog).text, language, VmTextRole::bodyLarge);
    frame.content->addWidget(question);
    auto running = runDialog(dialog);
    const int answer = co_await std::move(running);
    if (dialog)
        dialog->deleteLater();
    co_return answer == QDialog::Accepted;
}

} // namespace velmora
