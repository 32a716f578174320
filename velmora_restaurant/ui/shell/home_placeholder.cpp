/*
 * Shows the signed-in user's phone number and a sign-out button. Language changes and sign-in
 * changes both lead to rebuild, which writes all the texts again from the current state. A click
 * on the button starts the sign-out task on the auth controller, and the screen itself only reacts
 * to the controller's signal.
 */
#include "velmora_restaurant/ui/shell/home_placeholder.h"

#include "velmora_auth/state/auth_controller.h"
#include "velmora_restaurant/data/launch_task.h"
#include "velmora_restaurant/domain/bidi_isolates.h"
#include "velmora_restaurant/l10n/locale_controller.h"
#include "velmora_restaurant/l10n/text_table.h"
#include "velmora_restaurant/state/restaurant_selection.h"
#include "velmora_restaurant/ui/language_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
constexpr UiText kTitle{u"VELMORA للمطاعم", u"VELMORA Restaurant", u"VELMORA Restaurant"};
// The name in braces must stay equal to the key that rebuild passes to fill, in all three
// languages.
constexpr UiText kSignedInAs{u"تم تسجيل الدخول بالرقم {phone}", u"Connecté avec le numéro {phone}",
                             u"Signed in with {phone}"};
constexpr UiText kSignedIn{u"تم تسجيل الدخول", u"Connecté", u"Signed in"};
constexpr UiText kLogout{u"تسجيل الخروج", u"Se déconnecter", u"Sign out"};
} // namespace

// The controllers and the selection are held by reference and must outlive the widget.
HomePlaceholder::HomePlaceholder(AuthController& auth, LocaleController& locale,
                                 const RestaurantSelection& selection, QWidget* parent)
    : QWidget(parent), m_auth(auth), m_locale(locale), m_selection(selection)
{
    setObjectName("home-placeholder");
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(new LanguageMenu(&m_locale, this));

    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    m_title->setFont(big);
    m_who = new QLabel(this);
    m_who->setObjectName("home-signed-in-as");
    m_who->setAlignment(Qt::AlignCenter);
    m_logout = new QPushButton(this);
    m_logout->setObjectName("logout-button");
    m_logout->setProperty("vmKind", "outlined");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(m_title);
    layout->addWidget(m_who);
    layout->addSpacing(16);
    layout->addWidget(m_logout, 0, Qt::AlignCenter);
    layout->addStretch();

    // The button is disabled before the task starts, so a second click cannot launch another
    // sign-out while the first one runs. With this widget as the connection's context, the lambda
    // is not called after the widget is gone.
    connect(m_logout, &QPushButton::clicked, this, [this] {
        m_logout->setEnabled(false);
        launchTask(m_auth.logout(), QStringLiteral("[auth]"), this);
    });
    connect(&m_locale, &LocaleController::changed, this, &HomePlaceholder::rebuild);
    connect(&m_auth, &AuthController::changed, this, &HomePlaceholder::rebuild);
    rebuild();
}

void HomePlaceholder::rebuild()
{
    const QString& lang = m_locale.locale();
    m_title->setText(kTitle.pick(lang));
    const auto user = m_auth.user();
    // Without a user, or with an empty phone, the plain text is shown and no gap is left where the
    // number belongs. The isolate keeps the number reading left to right inside the Arabic
    // sentence.
    m_who->setText(user && !user->phone.isEmpty() ? kSignedInAs.fill(lang, {{"phone", ltrIsolate(user->phone)}})
                                                  : kSignedIn.pick(lang));
    m_logout->setText(kLogout.pick(lang));
}

} // namespace velmora
