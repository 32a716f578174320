/*
 * Asks for a closure reason in a one-field dialog and hands the text to a waiting coroutine.
 * askClosureReason() creates the dialog, waits for its end, reads the field and deletes the
 * dialog, so the caller never handles it.
 */
#include "velmora_restaurant/shop/ui/closure_reason_dialog.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_restaurant/shop/l10n/hours_texts.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

ClosureReasonDialog::ClosureReasonDialog(const QString& languageCode, QWidget* parent) : QDialog(parent)
{
    using namespace hours_texts;
    setObjectName(QString::fromLatin1(testKey));
    const DialogFrame frame =
        DialogFrame::build(this, languageCode, reasonTitle.pick(languageCode), words::cancel.pick(languageCode),
                           saveClosure.pick(languageCode), QStringLiteral("closure"));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QString::fromLatin1(fieldKey));
    m_field->setPlaceholderText(reasonHint.pick(languageCode));
    m_field->setMaxLength(maxLength);
    frame.content->addWidget(m_field);
    frame.content->addStretch();
}

QString ClosureReasonDialog::text() const
{
    return m_field->text();
}

void ClosureReasonDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_field->setFocus();
}

QCoro::Task<std::optional<QString>> askClosureReason(QWidget* parent, QString languageCode)
{
    // The parent may delete the dialog during the wait; the QPointer then turns null and the
    // answer is none.
    QPointer<ClosureReasonDialog> dialog = new ClosureReasonDialog(languageCode, parent);
    auto running = runDialog(dialog);
    const int result = co_await std::move(running);
    std::optional<QString> reason;
    // The text is read before deleteLater(). Confirming an empty field gives an empty string,
    // which differs from none.
    if (dialog && result == QDialog::Accepted)
        reason = dialog->text();
    if (dialog)
        dialog->deleteLater();
    co_return reason;
}

} // namespace velmora
