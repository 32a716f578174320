/*
 * Builds the support card once and refills it whenever something it shows changes. The constructor
 * makes the labels, the buttons and their connections; rebuild() then writes texts, colours, icons
 * and visibility from m_contact. It runs at the end of construction, after setContact(), and on a
 * change of language or theme. The click handlers look the link up in m_contact at the click, so a
 * new contact needs no new connections.
 */
#include "velmora_restaurant/shop/ui/support_contact_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/l10n/help_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
constexpr int kButtonSide = 48;
constexpr int kButtonGap = 8;
} // namespace

SupportContactCard::SupportContactCard(SupportContact contact, Open open, LocaleController& locale, QWidget* parent)
    : QWidget{parent}, m_contact{std::move(contact)}, m_open{std::move(open)}, m_locale{locale}
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_agent = WidgetStyle::label(content, agentKey);
    m_phone = new BidiText(content);
    m_phone->setObjectName(QString::fromLatin1(phoneKey));
    m_hint = WidgetStyle::label(content, hintKey);
    column->addWidget(m_agent);
    column->addWidget(m_phone);
    column->addWidget(m_hint);

    auto* buttons = new QWidget(content);
    auto* flow = new FlowLayout(buttons, kButtonGap, kButtonGap);
    flow->setContentsMargins(0, 4, 0, 0);
    m_call = WidgetStyle::button(callKey, nullptr, buttons);
    m_whatsapp = WidgetStyle::button(whatsappKey, "outlined", buttons);
    for (QPushButton* button : {m_call, m_whatsapp}) {
        button->setMinimumSize(kButtonSide, kButtonSide);
        flow->addWidget(button);
    }
    // An empty m_open makes the click do nothing; calling an empty std::function would throw.
    connect(m_call, &QPushButton::clicked, this, [this] {
        if (const std::optional<QUrl> uri = m_contact.telUri(); uri && m_open)
            m_open(*uri);
    });
    connect(m_whatsapp, &QPushButton::clicked, this, [this] {
        if (const std::optional<QUrl> uri = m_contact.whatsappUri(); uri && m_open)
            m_open(*uri);
    });
    column->addWidget(buttons);

    m_card = new VmCard(content, QMargins{16, 16, 16, 16}, std::nullopt, 1, this);
    m_card->setObjectName(QString::fromLatin1(cardKey));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    // Comes after all the children are made, because rebuild() uses every one of them without a
    // null check.
    followLanguageAndTheme(this, &m_locale, &SupportContactCard::rebuild);
    rebuild();
}

void SupportContactCard::setContact(const SupportContact& contact)
{
    m_contact = contact;
    rebuild();
}

void SupportContactCard::rebuild()
{
    const QString code = m_locale.locale();
    const VmColors& colors = vm(this);
    const bool agent = m_contact.isAgent();
    // Hides the inner card and not this widget, so the owner's own show and hide calls stay in
    // force. The outer layout has no margins, so a hidden card leaves no gap. The rest is still
    // filled in.
    m_card->setVisible(m_contact.hasPhone());

    const QString agentName = m_contact.agentName.value_or(QString());
    // The name is isolated so that a Latin name inside Arabic text, or the reverse, does not
    // disturb the order of the words around it. An agent without a name gets a dash.
    WidgetStyle::setText(m_agent, agent ? HelpTexts::agent.pick(code) +
                                              (m_contact.agentName ? isolate(agentName) : QStringLiteral("—"))
                                        : HelpTexts::platformSupport.pick(code));
    WidgetStyle::setTextStyle(m_agent, colors.text, code, VmTextRole::titleSmall, true);
    // Left to right, so a leading plus and the digit groups keep their order in an Arabic layout.
    m_phone->setText(ltrIsolate(m_contact.phone.value_or(QString())));
    WidgetStyle::setTextStyle(m_phone, colors.text, code, VmTextRole::titleMedium);
    WidgetStyle::setVisible(m_hint, agent);
    WidgetStyle::setText(m_hint, HelpTexts::agentHint.pick(code));
    WidgetStyle::setTextStyle(m_hint, colors.textMuted, code, VmTextRole::bodySmall);

    // Each button is shown by the same test its click handler makes, so a visible button has a
    // link to open.
    WidgetStyle::setVisible(m_call, m_contact.telUri().has_value());
    WidgetStyle::setText(m_call, agent ? HelpTexts::callAgent.pick(code) : HelpTexts::callPlatform.pick(code));
    // Icons are drawn in a fixed colour, so they are made anew on each rebuild to follow the
    // theme.
    m_call->setIcon(Icons::icon(IconName::phone, VmColors::readableOn(colors.brand)));
    WidgetStyle::setVisible(m_whatsapp, m_contact.whatsappUri().has_value());
    WidgetStyle::setText(m_whatsapp, HelpTexts::whatsapp.pick(code));
    m_whatsapp->setIcon(Icons::icon(IconName::chat, colors.text));
}

} // namespace velmora
