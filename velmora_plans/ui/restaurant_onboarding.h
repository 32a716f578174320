#pragma once

#include "velmora_plans/domain/partner_org.h"
#include "velmora_plans/state/onboarding_controller.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class LocaleController;
class OfferStrings;
class OnboardingForm;
class ProgressSpinner;
class RestaurantLocationCard;
class SecondTimer;
struct PlanPalette;

// The screen between sign-in and the home. It shows its OnboardingController: the load views, the
// offers and the registration form of a user with nothing waiting, every waiting registration
// (status, place on the map, offer request), and in place of all of it the home, for good, as soon
// as the controller has seen an "ACTIVE" organization.
class RestaurantOnboarding : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantOnboarding)

public:
    using HomeBuilder = std::function<QWidget*(QWidget* parent)>;

    static constexpr const char* listKey = "onboarding";
    static constexpr const char* retryKey = "onb-retry";
    static constexpr const char* loadErrorKey = "onb-error";
    static constexpr const char* nextTryKey = "onb-next-try";
    static constexpr const char* spinnerKey = "onb-loading";
    static constexpr const char* cancelKey = "onb-cancel";
    static constexpr const char* logoutKey = "logout";
    static constexpr const char* requestOfferKey = "onb-request-offer";
    static constexpr const char* offerCancelKey = "onb-offer-cancel";
    static constexpr const char* offerPickTitleKey = "onb-offer-title";
    static constexpr const char* offerErrorKey = "offer-error";
    static constexpr const char* locationFailedKey = "reg-location-failed";
    static constexpr const char* registerAnotherKey = "register-another";

    // The screen keeps `controller`; `locale` must outlive the screen. `home` builds the home in
    // the screen's place; `onLogout` ends the session.
    RestaurantOnboarding(std::unique_ptr<OnboardingController> controller, LocaleController& locale, HomeBuilder home,
                         std::function<void()> onLogout, QWidget* parent = nullptr);
    ~RestaurantOnboarding() override;

    OnboardingController& controller() const { return *m_controller; }
    // The home has replaced the onboarding.
    bool showsHome() const { return m_home != nullptr; }
    QWidget* home() const { return m_home; }
    // Whether the reload timer runs.
    bool isPolling() const { return m_controller->isPolling(); }

    // Reloads organizations, catalog and offer requests (Retry, F5).
    void load() { m_controller->load(); }

private:
    void pickPlace();
    QCoro::Task<> doPickPlace(std::optional<GeoPlace> current, std::optional<std::pair<double, double>> centre,
                              QString languageCode);

    void rebuild();
    // The line under the load error: when the next try comes, counted down every second.
    void showNextTry();
    // Shows the home in the screen's place, made again when the controller says it must open anew.
    void showHome();
    // The home opened offline gives way to the onboarding.
    void closeHome();
    // Makes the load error (its text, the next try's countdown, Retry) in its place, once.
    void ensureLoadError();
    // Makes the registration section (form, offer picker's slot, Cancel) in its place, once.
    void ensureRegistration();
    void rebuildRegistration(const OfferStrings& strings, const PlanPalette& palette);
    void rebuildPending(const OfferStrings& strings, const PlanPalette& palette);
    QWidget* pendingOffers(const PartnerOrg& org, const OfferStrings& strings, const PlanPalette& palette,
                           QWidget* parent);
    RestaurantLocationCard* locationCard(const QString& organizationId);
    void keepLocationCards();
    QString language() const;
    static void retire(QWidget* widget);

    LocaleController& m_locale;
    HomeBuilder m_homeBuilder;
    std::function<void()> m_onLogout;
    OnboardingController* m_controller{nullptr};

    // Views.
    QVBoxLayout* m_layout{nullptr};
    QScrollArea* m_scroll{nullptr};
    QWidget* m_home{nullptr};
    // The controller's home generation the shown home was made for.
    int m_homeGeneration{0};
    ProgressSpinner* m_spinner{nullptr};
    QVBoxLayout* m_loadErrorSlot{nullptr};
    QWidget* m_loadError{nullptr};
    QLabel* m_loadErrorText{nullptr};
    QLabel* m_nextTry{nullptr};
    SecondTimer* m_countdown{nullptr};
    QPushButton* m_retry{nullptr};
    QVBoxLayout* m_registrationSlot{nullptr};
    QWidget* m_registration{nullptr};
    QVBoxLayout* m_pickerSlot{nullptr};
    QWidget* m_picker{nullptr};
    QString m_pickerSignature;
    OnboardingForm* m_form{nullptr};
    QPushButton* m_cancel{nullptr};
    QVBoxLayout* m_pendingSlot{nullptr};
    QWidget* m_pending{nullptr};
    QString m_pendingSignature;
    QHash<QString, QPointer<RestaurantLocationCard>> m_locationCards;
    QPushButton* m_logout{nullptr};
};

} // namespace velmora
