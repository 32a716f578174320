/*
 * Chooses the top-level screen from the sign-in state and swaps it through keyed views. Changes of
 * the sign-in or the selection run the same rebuild, which works out a key and a builder. There
 * are two levels of keys: the outer one follows the session, while the inner one, inside the
 * signed-in road, also follows the selected restaurant. A restaurant switch therefore replaces the
 * home but leaves the onboarding around it in place.
 */
#include "velmora_restaurant/shell/ui/gate.h"

#include "velmora_auth/state/auth_controller.h"
#include "velmora_auth/state/session_callback.h"
#include "velmora_auth/ui/login_screen.h"
#include "velmora_auth/ui/phone_change_screen.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_plans/ui/restaurant_onboarding.h"
#include "velmora_restaurant/shell/domain/shell_log_tag.h"
#include "velmora_restaurant/shell/state/onboarding_flow.h"
#include "velmora_restaurant/shell/ui/home_screen.h"
#include "velmora_restaurant/shell/ui/keyed_view.h"

#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The home, keyed by the session epoch and the selected restaurant so that a restaurant switch
// rebuilds it.
class SignedInRoad : public QWidget
{
public:
    SignedInRoad(AuthController& auth, LocaleController& locale, RestaurantSelection& selection,
                 const HomeServices& services, Gate& gate, QWidget* parent)
        : QWidget(parent), m_home(new KeyedView(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_home);
        // The captured references stand for the objects themselves, not for the constructor's
        // parameters, so the lambda can still run from the signal after the constructor returns.
        auto show = [this, &auth, &locale, &selection, &services, &gate] {
            m_home->show(gate.homeKey(),
                         [&](QWidget* parent) { return new HomeScreen(auth, locale, selection, services, parent); });
        };
        QObject::connect(&selection, &RestaurantSelection::changed, this, show);
        // The signal reports only later selections; the first home is built here.
        show();
    }

private:
    KeyedView* m_home;
};

} // namespace

Gate::Gate(AuthController& auth, LocaleController& locale, RestaurantSelection& selection, OnboardingApi& onboarding,
           HomeServices home, QWidget* parent)
    : QWidget(parent), m_auth(auth), m_locale(locale), m_selection(selection), m_onboarding(onboarding),
      m_homeServices(home), m_view(new KeyedView(this))
{
    setObjectName("gate");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(&m_auth, &AuthController::changed, this, &Gate::rebuild);
    connect(&m_selection, &RestaurantSelection::changed, this, &Gate::rebuild);
    rebuild();
}

QString Gate::currentKey() const
{
    return m_view->key();
}

QString Gate::homeKey() const
{
    // Epoch 3 with restaurant "r7" gives "3/r7", and with no selection "3/null". A change in
    // either part gives a new key.
    return QString::number(m_auth.sessionEpoch()) + QLatin1Char('/') +
           m_selection.id().value_or(QStringLiteral("null"));
}

void Gate::rebuild()
{
    // Asked before the stage, so a confirmation that is due covers the home even when the user is
    // signed in.
    if (m_auth.showPhoneConfirm()) {
        const bool reassigned = m_auth.phoneReassignedWithoutPhone();
        // The mode is part of the key because it is fixed when the screen is built: going from
        // "confirm/false" to "confirm/true" needs a new screen.
        m_view->show(QStringLiteral("confirm/") + (reassigned ? QStringLiteral("true") : QStringLiteral("false")),
                     [this, reassigned](QWidget* parent) { return buildPhoneConfirm(parent, reassigned); });
    } else if (m_auth.stage() == AuthStage::signedIn) {
        // The epoch separates two sessions that are both signed in, so the next one does not
        // inherit the onboarding state of the last.
        m_view->show(QStringLiteral("onb/") + QString::number(m_auth.sessionEpoch()),
                     [this](QWidget* parent) { return buildSignedIn(parent); });
    } else {
        // The key is constant, so changes signalled while signed out do not ask for a new login
        // screen.
        m_view->show(QStringLiteral("login"), [this](QWidget* parent) { return buildLogin(parent); });
    }
}

QWidget* Gate::buildPhoneConfirm(QWidget* parent, bool reassigned)
{
    AuthController* auth = &m_auth;
    const PhoneFlowMode mode = reassigned ? PhoneFlowMode::reassigned : PhoneFlowMode::confirm;
    // "Later" exists only when the number can still be confirmed later.
    PhoneChangeScreen::LaterCallback later;
    // In the reassigned mode the callback stays empty, which tells the screen that there is no
    // later.
    if (mode == PhoneFlowMode::confirm)
        later = [auth] { auth->confirmLater(); };
    SessionCallback confirmed =
        syncSessionCallback([auth](const QJsonObject& session) { auth->phoneConfirmed(session); });
    return new PhoneChangeScreen(m_auth.phoneChangeFlow(std::move(confirmed)), m_auth.trust().phone, mode,
                                 m_auth.methods().emergency, std::move(later), &m_locale, parent);
}

QWidget* Gate::buildLogin(QWidget* parent)
{
    return new LoginScreen(m_auth, m_locale, parent);
}

QWidget* Gate::buildSignedIn(QWidget* parent)
{
    // The sign-out callback is kept by the onboarding view, so it holds a guarded pointer and does
    // nothing once the controller is gone.
    const QPointer<AuthController> auth = &m_auth;
    return new RestaurantOnboarding(
        makeOnboardingFlow(m_onboarding), m_locale, [this](QWidget* homeParent) { return buildHome(homeParent); },
        [auth] {
            if (auth)
                launchTask(auth->logout(), kShellLogTag, auth);
        },
        parent);
}

QWidget* Gate::buildHome(QWidget* parent)
{
    // The road keeps references to m_homeServices and to this gate, whose homeKey() it calls on
    // each selection change. Both must live as long as the road, which holds because it sits below
    // the gate in the widget tree.
    return new SignedInRoad(m_auth, m_locale, m_selection, m_homeServices, *this, parent);
}

} // namespace velmora
