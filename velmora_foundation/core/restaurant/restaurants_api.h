#pragma once

#include "velmora_foundation/core/restaurant/restaurant_ref.h"

#include <QJsonValue>
#include <QList>

#include <qcoro/qcorotask.h>

namespace velmora {

class ApiClient;

// The signed-in user's restaurants, over the shared client. Every failure of the exchange reaches
// the caller as the client's ApiException, unchanged; an answer of the wrong shape fails with
// ApiFormatError.
class RestaurantsApi
{
public:
    // `client` must outlive the API.
    explicit RestaurantsApi(ApiClient& client) : m_client{client} {}
    RestaurantsApi(const RestaurantsApi&) = delete;
    RestaurantsApi& operator=(const RestaurantsApi&) = delete;

    // GET /organizations/mine: the user's restaurants whose "kind" is "RESTAURANT" and "status"
    // "ACTIVE", in server order. Every entry must be an object, kept or not. An answer the onboarding
    // has just handed over (AnswerHandOff) is used instead of asking. Each answer is kept
    // (KeptAnswers), and when the platform does not answer the list last kept is used; without one
    // the failure reaches the caller.
    QCoro::Task<QList<RestaurantRef>> myRestaurants();

    // The restaurants of an answer of "/organizations/mine" that open the home: kind "RESTAURANT"
    // and status "ACTIVE", in answer order. Every entry must be an object; throws ApiFormatError or
    // JsonReadError otherwise.
    static QList<RestaurantRef> activeIn(const QJsonValue& answer);

private:
    ApiClient& m_client;
};

} // namespace velmora
