#pragma once

#include "velmora_foundation/core/restaurant/restaurant_ref.h"
#include "velmora_foundation/core/tasks/backoff.h"
#include "velmora_map/domain/geo_place.h"
#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/domain/offer_request.h"
#include "velmora_plans/domain/partner_org.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

class QTimer;

namespace velmora {

class Clock;
class LocationApi;
class OnboardingApi;
class RestaurantLocationController;

// The flow between sign-in and the home: it reads the user's restaurant organizations and, until one
// is "ACTIVE", the offer catalog and the offer request of each organization under review; it holds
// what the user chose for a registration (offer, wilaya, place), sends the registration and saves the
// picked place for the new organization, and sends offer requests. The first good load starts a
// reload every poll interval, so that the platform's approval is seen by itself; seeing an active
// organization stops it for good. Until that first good load a failed load is tried again by itself
// after a wait that grows with each failure: a program started on a flaky line reaches the home
// (its orders, alerts and the counter's waiting sales) as soon as the line answers, with nobody at
// the Retry button. When the platform does not answer at all and the restaurants it last gave
// (KeptAnswers) include an active one, the home opens on them at once, so the counter sells into
// its queue; the platform's first answer still decides: the home stays, opens again on other
// restaurants or roles, or gives way to the onboarding.
//
// Loads are not serialized: the timer, Retry and F5 may start one while another runs, and each load
// that completes replaces organizations, catalog and requests as a whole (the last to finish wins).
class OnboardingController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(OnboardingController)

public:
    struct Timing
    {
        // The reload period, from the first good load on.
        std::chrono::milliseconds pollInterval{std::chrono::seconds(20)};
        // The waits before the next try while no load has been good yet: 2, 4, 8 and 16 s, then
        // every 30 s.
        Backoff retry{std::chrono::seconds(2), std::chrono::seconds(30)};
        // The clock of nextTryAt(); none is the machine's. It must outlive the controller.
        const Clock* clock{nullptr};
    };

    // Why the registration form cannot be or was not sent.
    enum class FormError { none, nameTooShort, chooseWilaya, tooManyPending, registerFailed, unreachable };
    // Why an offer request was not sent.
    enum class OfferError { none, disabled, sendError };

    // `api` and `location` must outlive the controller. Nothing is read before load().
    OnboardingController(OnboardingApi& api, LocationApi& location, Timing timing, QObject* parent = nullptr);
    OnboardingController(OnboardingApi& api, LocationApi& location, QObject* parent = nullptr);
    ~OnboardingController() override;

    LocationApi& location() const { return m_location; }
    // The place on the map of a waiting restaurant, over the same location calls.
    std::unique_ptr<RestaurantLocationController> locationOf(const QString& organizationId) const;
    const Clock& clock() const;

    // The organizations of the last good load; none before the first one.
    const std::optional<QList<PartnerOrg>>& orgs() const { return m_orgs; }
    // Those of orgs() that are not "ACTIVE", in their order.
    QList<PartnerOrg> waiting() const;
    const OfferCatalog& catalog() const { return m_catalog; }
    // The offer request of an organization under review, none when it has none.
    std::optional<OfferRequest> request(const QString& organizationId) const
    {
        return m_requests.value(organizationId);
    }
    // An active organization was seen: the home replaces the onboarding, for good.
    bool activeFound() const { return m_activeFound; }
    // The home shows: an active organization was seen, or, while the platform has not answered yet,
    // the restaurants it last gave include one (the home then works offline on them).
    bool showsHome() const { return m_activeFound || m_openedOffline.has_value(); }
    // The restaurants the home opened on while the platform was silent; none once it answered.
    const std::optional<QList<RestaurantRef>>& openedOffline() const { return m_openedOffline; }
    // Counts the times the home must open again: the platform's first answer gave other restaurants
    // or roles than those it had opened on offline.
    int homeGeneration() const { return m_homeGeneration; }
    // The last read of the organizations failed.
    bool loadFailed() const { return m_loadFailed; }
    // Whether the reload timer runs.
    bool isPolling() const;
    // When the next try of a load that never succeeded yet is due, on clock(); none while no try
    // waits (one runs, a load was good, or an active organization was seen).
    const std::optional<QDateTime>& nextTryAt() const { return m_nextTryAt; }
    // Whole seconds until that try, rounded up; 0 when none waits.
    int secondsToNextTry() const;

    // The registration shows instead of the waiting organizations.
    bool registering() const { return m_registering; }
    bool showsRegistration() const;
    // The offers are to be chosen before the form.
    bool picksOffer() const { return m_catalog.active() && !m_chosenOffer; }
    bool registerAnother() const { return m_registerAnother; }
    const std::optional<QString>& chosenOffer() const { return m_chosenOffer; }
    const std::optional<QString>& wilayaCode() const { return m_wilayaCode; }
    const std::optional<GeoPlace>& pickedPlace() const { return m_pickedPlace; }
    // The picked place seems to lie outside the chosen wilaya (a warning: it may still be sent).
    bool placeSeemsOutsideWilaya() const;
    // Where the map opens for a first pick: the chosen wilaya's capital; none without a wilaya.
    std::optional<std::pair<double, double>> wilayaCentre() const;
    FormError formError() const { return m_formError; }
    // The last registration was created but its place was not saved.
    bool locationFailed() const { return m_locationFailed; }

    // The organization whose offer picker is open.
    const std::optional<QString>& changingOfferFor() const { return m_changingOfferFor; }
    OfferError offerError() const { return m_offerError; }

    // Reads organizations, catalog and offer requests (start, Retry, F5, timer); nothing once an
    // active organization was seen. A try that waits is made now, and the waits start again from
    // the shortest.
    void load();

    void setRegisterAnother(bool on);
    void chooseOffer(const QString& code);
    void clearChosenOffer();
    void chooseWilaya(const QString& code);
    // Keeps a place picked on the map for the registration; nothing is sent.
    void setPickedPlace(const GeoPlace& place);
    // A location card saved a place: the note that the place was not saved goes.
    void clearLocationFailed();
    // Checks the form and sends the registration with the name as typed.
    void submit(const QString& name);

    // Opens the offer picker of an organization under review; none closes it.
    void setChangingOfferFor(std::optional<QString> organizationId);
    // Sends an offer request for an organization under review.
    void changeOffer(const QString& organizationId, const QString& code);

Q_SIGNALS:
    void changed();
    // A registration was created: the form starts afresh.
    void registered();

private:
    // Loads now, in place of a try that waits.
    void tryNow();
    QCoro::Task<> doLoad();
    QCoro::Task<> doSubmit(QString name, std::optional<QString> offer, QString wilayaCode,
                           std::optional<GeoPlace> place);
    QCoro::Task<> doChangeOffer(QString organizationId, QString code);
    void startPolling();
    // After a failed load, while no load was ever good: arms the next try.
    void scheduleRetry();
    void stopRetrying();

    OnboardingApi& m_api;
    LocationApi& m_location;
    Timing m_timing;
    QTimer* m_reloadTimer{nullptr};
    QTimer* m_retryTimer{nullptr};
    // Failed loads since the last good one or the last load asked for by hand.
    int m_failedTries{0};
    std::optional<QDateTime> m_nextTryAt;

    std::optional<QList<PartnerOrg>> m_orgs;
    OfferCatalog m_catalog;
    QHash<QString, std::optional<OfferRequest>> m_requests;
    bool m_activeFound{false};
    std::optional<QList<RestaurantRef>> m_openedOffline;
    int m_homeGeneration{0};
    bool m_loadFailed{false};
    bool m_registerAnother{false};
    std::optional<QString> m_chosenOffer;
    bool m_registering{false};
    FormError m_formError{FormError::none};
    std::optional<QString> m_wilayaCode;
    std::optional<GeoPlace> m_pickedPlace;
    bool m_locationFailed{false};
    std::optional<QString> m_changingOfferFor;
    OfferError m_offerError{OfferError::none};
};

} // namespace velmora
