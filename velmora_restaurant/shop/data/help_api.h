#pragma once

#include "velmora_restaurant/shop/domain/help_state.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

class ApiClient;

// The restaurant's help requests to its agent, over the shared client. Failures come as the
// client's ApiException; an answer of the wrong shape as ApiFormatError.
class HelpApi
{
public:
    // `client` must outlive the API.
    explicit HelpApi(ApiClient& client);

    // GET /organizations/{id}/help-requests.
    QCoro::Task<HelpState> load(QString restaurantId);
    // POST /organizations/{id}/help-requests {"topic", "message"}; the answer is not read.
    QCoro::Task<> send(QString restaurantId, QString topic, QString message);

private:
    ApiClient& m_client;
};

} // namespace velmora
