#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_settings.h"

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

class ApiClient;

// The counter and kitchen settings over the shared client (/organizations/{org}/kitchen/settings and
// /numbering): the counter reads them, the kitchen settings page and the tables' ready switch read
// and write them. Every method takes the restaurant's organization id first. Reads get the client's
// retries; puts are tried once.
//
// Failures of the exchange reach the caller as the client's ApiException; an answer of another
// shape than the call needs fails with ApiFormatError.
class KitchenSettingsApi
{
public:
    // `client` must outlive the API.
    explicit KitchenSettingsApi(ApiClient& client);

    QCoro::Task<KitchenSettings> settings(QString org);
    // PUT .../kitchen/settings with the whole settings object.
    QCoro::Task<> putSettings(QString org, KitchenSettings settings);
    // PUT .../kitchen/numbering {"reset": "CONTINUOUS" or "DAILY"}.
    QCoro::Task<> putNumbering(QString org, bool continuous);

private:
    QCoro::Task<> put(QString path, QJsonObject body);

    ApiClient& m_client;
};

} // namespace velmora
