/*
 * Shows the program's name and one line telling whether a session is stored, both in the current
 * language. The constructor builds the widgets without texts, and rebuild fills them in, once at
 * the end of construction and again at each language change.
 */
#include "velmora_restaurant/ui/shell/first_screen.h"

#include "velmora_restaurant/data/token_store.h"
#include "velmora_restaurant/l10n/locale_controller.h"
#include "velmora_restaurant/l10n/text_table.h"
#include "velmora_restaurant/ui/language_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {
// The texts stand in the order Arabic, French, English.
constexpr UiText kTitle{u"VELMORA للمطاعم", u"VELMORA Restaurant", u"VELMORA Restaurant"};
constexpr UiText kSignedIn{u"جلسة محفوظة على هذا الجهاز.", u"Une session est enregistrée sur cet appareil.",
                           u"A session is stored on this device."};
constexpr UiText kSignedOut{u"لا توجد جلسة محفوظة على هذا الجهاز.", u"Aucune session n'est enregistrée sur cet appareil.",
                            u"No session is stored on this device."};
} // namespace

// The locale controller and the token store are kept by reference, so both must outlive this
// widget.
FirstScreen::FirstScreen(LocaleController& locale, const TokenStore& tokens, QWidget* parent)
    : QWidget(parent), m_locale(locale), m_tokens(tokens)
{
    setObjectName("first-screen");
    // Created without a parent; it gets its owner when it is added to the main layout below.
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(new LanguageMenu(&m_locale, this));

    m_title = new QLabel(this);
    m_title->setObjectName("first-screen-title");
    m_title->setAlignment(Qt::AlignCenter);
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    m_title->setFont(big);

    m_session = new QLabel(this);
    m_session->setObjectName("first-screen-session");
    m_session->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(m_title);
    layout->addWidget(m_session);
    layout->addStretch();

    connect(&m_locale, &LocaleController::changed, this, &FirstScreen::rebuild);
    rebuild();
}

void FirstScreen::rebuild()
{
    const QString& lang = m_locale.locale();
    m_title->setText(kTitle.pick(lang));
    // The token store is asked afresh at each rebuild, and nothing is cached here.
    m_session->setText((m_tokens.tokens() ? kSignedIn : kSignedOut).pick(lang));
}

} // namespace velmora
