#pragma once

#include "velmora_restaurant/orders/domain/restaurant_fine.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

class ApiClient;

// A restaurant's plan with the platform and the fines it was given. One method per endpoint over
// the shared client; failures are the client's ApiException, an answer of another shape
// ApiFormatError.
class PlanApi
{
public:
    // `client` must outlive the API.
    explicit PlanApi(ApiClient& client) : m_client{client} {}
    PlanApi(const PlanApi&) = delete;
    PlanApi& operator=(const PlanApi&) = delete;

    // GET /organizations/{restaurant}/plan: the restaurant's plan answer, which must be an object
    // (PartnerPlan reads it).
    QCoro::Task<QJsonObject> plan(QString restaurantId);
    // GET /organizations/{restaurant}/fines: the answer's required list "fines".
    QCoro::Task<QList<RestaurantFine>> fines(QString restaurantId);

private:
    ApiClient& m_client;
};

} // namespace velmora
