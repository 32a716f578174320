/*
 * Collects a six-digit code in a form that stays hidden behind a link until the link is pressed.
 * Clicks and the Return key lead to open() and submit(), and submit() passes a complete code to
 * the callback given at construction. The open and busy flags are the whole state: the methods
 * that change them then call rebuild(), which applies them to the widgets together with the texts
 * of the current language. The owner reports a running sign-in through setBusy().
 */
#include "velmora_auth/ui/staff_code_login.h"

#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora {

StaffCodeLogin::StaffCodeLogin(bool busy, OnSubmit onSubmit, LocaleController* locale, QWidget* parent)
    : QWidget(parent), m_locale(locale), m_onSubmit(std::move(onSubmit)), m_busy(busy)
{
    m_link = new VmTextButton(this);
    m_link->setObjectName(linkKey);
    connect(m_link, &QPushButton::clicked, this, &StaffCodeLogin::open);

    m_form = new QWidget(this);
    m_help = new QLabel(m_form);
    m_help->setObjectName(helpKey);
    m_help->setWordWrap(true);
    m_fieldLabel = new QLabel(m_form);
    m_field = new QLineEdit(m_form);
    m_field->setObjectName(fieldKey);
    m_fieldLabel->setBuddy(m_field);
    // Digits only, at most six, written left to right in every language.
    m_field->setMaxLength(codeLength);
    // The pattern accepts zero to six digits so that a half-typed code is valid input. QLineEdit
    // therefore emits returnPressed for "123" too, and the length test in submit() is what stops
    // it. The 6 in the pattern must change together with codeLength.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_field));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_field, &QLineEdit::returnPressed, this, &StaffCodeLogin::submit);
    m_submit = new VmOutlinedButton(m_form);
    m_submit->setObjectName(submitKey);
    connect(m_submit, &QPushButton::clicked, this, &StaffCodeLogin::submit);

    auto* formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(8);
    formLayout->addWidget(m_help);
    formLayout->addSpacing(4);
    formLayout->addWidget(m_fieldLabel);
    formLayout->addWidget(m_field);
    formLayout->addSpacing(4);
    formLayout->addWidget(m_submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_link);
    layout->addWidget(m_form);
    m_form->hide();

    if (m_locale)
        connect(m_locale, &LocaleController::changed, this, &StaffCodeLogin::rebuild);
    // Comes last because it writes to all the widgets above; it also applies the busy flag passed
    // to the constructor.
    rebuild();
}

StaffCodeLogin::~StaffCodeLogin() = default;

void StaffCodeLogin::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    rebuild();
}

QString StaffCodeLogin::code() const
{
    return m_field->text();
}

// There is no way back to the closed state, so a second call does nothing. The form is made
// visible by rebuild() before the field asks for the focus.
void StaffCodeLogin::open()
{
    if (m_open || m_busy)
        return;
    m_open = true;
    rebuild();
    m_field->setFocus();
}

// Serves both the button and the Return key. It does not set the busy flag itself: until the owner
// calls setBusy(true), a second press hands over the same code again.
void StaffCodeLogin::submit()
{
    if (m_busy)
        return;
    const QString code = m_field->text().trimmed();
    // "12345" has five characters and stops here. An empty callback is tested as well, since
    // calling an empty std::function throws.
    if (code.size() != codeLength || !m_onSubmit)
        return;
    m_onSubmit(code);
}

void StaffCodeLogin::rebuild()
{
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    const AuthV2Strings texts = AuthV2Strings::of(language);

    WidgetStyle::setText(m_link, texts.staffCodeLink());
    m_help->setText(texts.staffCodeHelp());
    WidgetStyle::setRole(m_help, language, VmTextRole::bodySmall);
    // A label with a buddy reads "&" in its text as a shortcut marker, so the text is passed
    // through literal() rather than set directly.
    m_fieldLabel->setText(WidgetStyle::literal(texts.staffCodeLabel()));
    WidgetStyle::setRole(m_fieldLabel, language, VmTextRole::labelLarge);
    WidgetStyle::setText(m_submit, texts.staffCodeSubmit());

    // The link and the form exclude each other. Visibility follows the open flag and enabling
    // follows the busy flag, so a form that is open during a sign-in stays visible but cannot be
    // edited.
    m_link->setVisible(!m_open);
    m_form->setVisible(m_open);
    m_link->setEnabled(!m_busy);
    m_field->setEnabled(!m_busy);
    m_submit->setEnabled(!m_busy);
}

} // namespace velmora
