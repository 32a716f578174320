#pragma once

#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/domain/offer_request.h"
#include "velmora_foundation/core/restaurant/restaurant_ref.h"
#include "velmora_plans/domain/partner_org.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velmora {

class ApiClient;
class LocationApi;

// The platform calls of restaurant registration and offers, over the shared client. Every failure
// of the exchange reaches the caller as the client's ApiException, unchanged; an answer of the
// wrong shape fails with an error that is not an ApiException (ApiFormatError, JsonReadError).
class OnboardingApi
{
public:
    // `client` must outlive the API.
    explicit OnboardingApi(ApiClient& client);
    ~OnboardingApi();
    OnboardingApi(const OnboardingApi&) = delete;
    OnboardingApi& operator=(const OnboardingApi&) = delete;

    // GET /organizations/mine: the user's organizations of the kind "RESTAURANT", in answer order. The
    // answer is handed over (AnswerHandOff) to the home's first read of the same list, and kept as
    // the restaurants last known (KeptAnswers).
    QCoro::Task<QList<PartnerOrg>> myRestaurants();
    // The restaurants that open the home (active, with the user's roles) in the list last kept for
    // the signed-in user; none when the program keeps none, none is kept, or it does not read.
    QCoro::Task<std::optional<QList<RestaurantRef>>> knownRestaurants();
    // POST /organizations {"kind": "RESTAURANT", "displayName", "wilayaCode"[, "offer"]}: the new
    // organization ("PENDING_REVIEW" unless the answer says otherwise).
    QCoro::Task<PartnerOrg> registerRestaurant(QString displayName, std::optional<QString> offer, QString wilayaCode);
    // GET /plan-offers?kind=RESTAURANT.
    QCoro::Task<OfferCatalog> catalog();
    // GET /organizations/{id}/offer-request.
    QCoro::Task<MyOfferRequest> mine(QString organizationId);
    // POST /organizations/{id}/offer-request {"offer"}: the request as the platform now holds it.
    QCoro::Task<OfferRequest> request(QString organizationId, QString offer);

    // The location calls over the same client, made at first use and kept.
    LocationApi& location();

    ApiClient& client() const { return m_client; }

private:
    ApiClient& m_client;
    std::unique_ptr<LocationApi> m_location;
};

} // namespace velmora
