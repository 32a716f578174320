/*
 * Asks for a PIN in a dialog and hands the typed digits back to the coroutine that asked.
 * askManagerPin() builds the dialog and gives runPosDialog() the member function pin() to read the
 * answer with. The field limits which characters can be typed and how many, while the minimum
 * length is checked only when the answer is read.
 */
#include "velmora_restaurant/counter/ui/manager_pin_dialog.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora {

ManagerPinDialog::ManagerPinDialog(QWidget* context, const QString& languageCode, bool wrongPin)
    : PosDialogShell(context, languageCode, PosStrings(languageCode)(u"approval_title"),
                     PosStrings(languageCode)(u"cancel"), PosStrings(languageCode)(u"confirm"), QStringLiteral("pin"),
                     {.contentWidth = kWidth, .confirmAccepts = true})
{
    const PosStrings strings(languageCode);
    QLabel* hint = WidgetStyle::label(this, "pin-hint");
    hint->setText(strings(u"approval_hint"));
    WidgetStyle::setTextStyle(hint, vm(this).text, languageCode, VmTextRole::bodyMedium);
    content()->addWidget(hint);
    if (wrongPin) {
        QLabel* wrong = WidgetStyle::label(this, "pin-wrong");
        wrong->setText(strings(u"err_wrong_pin"));
        WidgetStyle::setTextStyle(wrong, vm(this).error, languageCode, VmTextRole::bodyMedium, true);
        content()->addWidget(wrong);
    }
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("pin-field"));
    m_field->setPlaceholderText(strings(u"manager_pin"));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setMaxLength(kMaxLength);
    // Digits are entered from left to right even when the dialog's language runs the other way.
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhSensitiveData);
    // The pattern accepts zero digits on purpose: QLineEdit emits returnPressed only while its
    // validator finds the text acceptable, so a minimum here would make Enter do nothing on a
    // short PIN.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_field));
    content()->addWidget(m_field);
    // Enter in the field confirms the PIN, as Confirm does.
    connect(m_field, &QLineEdit::returnPressed, confirmButton(), &QPushButton::click);
    m_field->setFocus();
}

std::optional<QString> ManagerPinDialog::pin() const
{
    const QString typed = m_field->text();
    // A short PIN is turned into no answer here, not at the field: "123" gives none, "1234" is
    // returned.
    if (typed.size() < kMinLength)
        return std::nullopt;
    return typed;
}

QCoro::Task<std::optional<QString>> askManagerPin(QWidget* context, QString languageCode, bool wrongPin)
{
    co_return co_await runPosDialog(new ManagerPinDialog(context, languageCode, wrongPin), &ManagerPinDialog::pin);
}

} // namespace velmora
