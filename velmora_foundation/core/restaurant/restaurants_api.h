#pragma once

#include "velmora_foundation/core/restaurant/restaurant_ref.h"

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
    // has just handed over (AnswerHandOff) is used instead of asking. Each answer is kept as the
    // restaurants last known (KnownRestaurants), and when the platform does not answer the list
    // last known is used; without one the failure reaches the caller.
    QCoro::Task<QList<RestaurantRef>> myRestaurants();

private:
    ApiClient& m_client;
};

} // namespace velmora
