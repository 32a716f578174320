/*
 * Lays out the code entry as one column and turns what the user does into signals, with no
 * decision of its own. State comes in through present(), which sets texts and enabled flags, while
 * applyStyle() sets fonts and colours. Neither touches the typed code, so a language or state
 * change keeps it.
 */
#include "velmora_auth/ui/phone_code_section.h"

#include "velmora_auth/domain/verify_display.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/ui/phone_change_screen.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
using CodeKeys = PhoneChangeScreen;
} // namespace

PhoneCodeSection::PhoneCodeSection(QWidget* parent) : QWidget{parent}
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_sentTo = new BidiText(this);
    m_sentTo->setObjectName(QString::fromLatin1(CodeKeys::codeSentKey));
    m_caption = WidgetStyle::label(this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QString::fromLatin1(CodeKeys::codeKey));
    m_field->setLayoutDirection(Qt::LeftToRight);
    // Longer input is cut: pasting "1234567" into the empty field leaves "123456".
    m_field->setMaxLength(6);
    // The hints steer an on-screen keyboard but reject nothing; letters from a hardware keyboard
    // still reach the field.
    m_field->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    m_caption->setBuddy(m_field);
    m_confirm = WidgetStyle::button(CodeKeys::confirmKey, nullptr, this);
    m_back = WidgetStyle::button(CodeKeys::codeBackKey, "text", this);
    column->addWidget(m_sentTo);
    column->addWidget(m_caption);
    column->addWidget(m_field);
    column->addWidget(m_confirm);
    column->addWidget(m_back, 0, Qt::AlignLeading);

    connect(m_field, &QLineEdit::textChanged, this, &PhoneCodeSection::edited);
    // Enter is reported even while the confirm button is disabled, so the receiver of this signal
    // has to check for itself whether confirming is allowed.
    connect(m_field, &QLineEdit::returnPressed, this, &PhoneCodeSection::returnPressed);
    connect(m_confirm, &QPushButton::clicked, this, &PhoneCodeSection::confirmClicked);
    connect(m_back, &QPushButton::clicked, this, &PhoneCodeSection::backClicked);
}

PhoneCodeSection::~PhoneCodeSection() = default;

void PhoneCodeSection::applyStyle(const QString& languageCode)
{
    const VmColors& colors = vm(this);
    WidgetStyle::setRole(m_sentTo, languageCode, VmTextRole::bodyLarge);
    WidgetStyle::setTextColor(m_sentTo, colors.text);
    WidgetStyle::setRole(m_caption, languageCode, VmTextRole::labelLarge);
    WidgetStyle::setTextColor(m_caption, colors.textMuted);
}

void PhoneCodeSection::present(const Model& model, const AuthV2Strings& s)
{
    m_sentTo->setText(s.codeSentTo(localPhone(model.phone)));
    m_caption->setText(WidgetStyle::literal(s.codeLabel()));
    m_field->setAccessibleName(s.codeLabel());
    WidgetStyle::setText(m_confirm, model.changeMode ? s.confirmNew() : s.confirmNow());
    // Both conditions count: a code ready to confirm (canConfirm true) still leaves the button off
    // while busy is true.
    m_confirm->setEnabled(!model.busy && model.canConfirm);
    WidgetStyle::setText(m_back, s.back());
    m_back->setEnabled(!model.busy);
}

} // namespace velmora
