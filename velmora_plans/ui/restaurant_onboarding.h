#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/domain/offer_request.h"
#include "velmora_plans/domain/partner_org.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace velmora {

class LocaleController;
class OfferStrings;
class OnboardingApi;
class OnboardingForm;
class ProgressSpinner;
class RestaurantLocationCard;
struct PlanPalette;

// The screen between sign-in and the home. It reads the user's restaurant organizations and
// replaces itself for good with the home as soon as one is "ACTIVE"; until then it lets a user with
// nothing waiting choose an offer and register a restaurant, follows every waiting registration
// (status, place on the map, offer request), and reloads every poll interval from its first good
// load, so that the platform's approval opens the program by itself.
class RestaurantOnboarding : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantOnboarding)

public:
    using HomeBuilder = std::function<QWidget*(QWidget* parent)>;

    static constexpr std::chrono::milliseconds defaultPollInterval{std::chrono::seconds(20)};

    static constexpr const char* listKey = "onboarding";
    static constexpr const char* retryKey = "onb-retry";
    static constexpr const char* loadErrorKey = "onb-error";
    static constexpr const char* spinnerKey = "onb-loading";
    static constexpr const char* cancelKey = "onb-cancel";
    static constexpr const char* logoutKey = "logout";
    static constexpr const char* requestOfferKey = "onb-request-offer";
    static constexpr const char* offerCancelKey = "onb-offer-cancel";
    static constexpr const char* offerPickTitleKey = "onb-offer-title";
    static constexpr const char* offerErrorKey = "offer-error";
    static constexpr const char* locationFailedKey = "reg-location-failed";
    static constexpr const char* registerAnotherKey = "register-another";

    // `api` and `locale` must outlive the screen. `home` builds the home in the screen's place;
    // `onLogout` ends the session.
    RestaurantOnboarding(OnboardingApi& api, LocaleController& locale, HomeBuilder home, std::function<void()> onLogout,
                         std::chrono::milliseconds pollInterval = defaultPollInterval, QWidget* parent = nullptr);
    ~RestaurantOnboarding() override;

    // The home has replaced the onboarding.
    bool showsHome() const { return m_activeFound; }
    QWidget* home() const { return m_home; }
    // Whether the reload timer runs.
    bool isPolling() const;

    // Reloads organizations, catalog and offer requests (start, Retry, F5, timer).
    void load();

private:
    QCoro::Task<> doLoad();
    void submit();
    QCoro::Task<> doSubmit(QString name, std::optional<QString> offer, QString wilayaCode,
                           std::optional<GeoPlace> place);
    void changeOffer(const QString& organizationId, const QString& code);
    QCoro::Task<> doChangeOffer(QString organizationId, QString code);
    void pickPlace();
    QCoro::Task<> doPickPlace(std::optional<GeoPlace> current);

    QList<PartnerOrg> waiting() const;
    void rebuild();
    void showHome();
    void rebuildRegistration(const OfferStrings& strings, const PlanPalette& palette);
    void rebuildPending(const OfferStrings& strings, const PlanPalette& palette);
    QWidget* pendingOffers(const PartnerOrg& org, const OfferStrings& strings, const PlanPalette& palette,
                           QWidget* parent);
    RestaurantLocationCard* locationCard(const QString& organizationId);
    void keepLocationCards();
    QString language() const;
    static void retire(QWidget* widget);

    OnboardingApi& m_api;
    LocaleController& m_locale;
    HomeBuilder m_homeBuilder;
    std::function<void()> m_onLogout;
    std::chrono::milliseconds m_pollInterval;

    // State.
    std::optional<QList<PartnerOrg>> m_orgs;
    OfferCatalog m_catalog;
    QHash<QString, std::optional<OfferRequest>> m_requests;
    bool m_activeFound{false};
    bool m_loadFailed{false};
    bool m_registerAnother{false};
    std::optional<QString> m_chosenOffer;
    bool m_registering{false};
    std::optional<QString> m_formError;
    std::optional<QString> m_wilayaCode;
    std::optional<GeoPlace> m_pickedPlace;
    bool m_locationFailed{false};
    std::optional<QString> m_changingOfferFor;
    std::optional<QString> m_offerError;
    QTimer* m_reloadTimer{nullptr};

    // Views.
    QVBoxLayout* m_layout{nullptr};
    QScrollArea* m_scroll{nullptr};
    QWidget* m_home{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QWidget* m_loadError{nullptr};
    QLabel* m_loadErrorText{nullptr};
    QPushButton* m_retry{nullptr};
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
