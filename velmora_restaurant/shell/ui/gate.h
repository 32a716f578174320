#pragma once

#include "velmora_restaurant/shell/state/home_services.h"

#include <QWidget>

namespace velmora {

class AuthController;
class KeyedView;
class LocaleController;
class OnboardingApi;
class RestaurantSelection;

// The switch at the top of the interface. From the sign-in state it shows, first match wins: the
// phone-confirmation screen, the signed-in road (onboarding, which becomes the home once a restaurant
// is active), or the login screen.
// Each view carries an identity key; a new key (a new session epoch, another restaurant, another
// confirmation mode) discards the view with everything it owns and builds it anew.
class Gate : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(Gate)

public:
    // `home` is handed to every home the gate builds.
    Gate(AuthController& auth, LocaleController& locale, RestaurantSelection& selection, OnboardingApi& onboarding,
         HomeServices home, QWidget* parent = nullptr);

    // The key of the view shown now: "confirm/true", "confirm/false", "onb/<epoch>" or "login".
    QString currentKey() const;
    // The key the home is built under: the session epoch, "/", the selected restaurant id or "null".
    QString homeKey() const;

private:
    void rebuild();
    QWidget* buildPhoneConfirm(QWidget* parent, bool reassigned);
    QWidget* buildSignedIn(QWidget* parent);
    QWidget* buildHome(QWidget* parent);
    QWidget* buildLogin(QWidget* parent);

    AuthController& m_auth;
    LocaleController& m_locale;
    RestaurantSelection& m_selection;
    OnboardingApi& m_onboarding;
    HomeServices m_homeServices;
    KeyedView* m_view{nullptr};
};

} // namespace velmora
