#pragma once

#include "velmora_auth/data/auth_v2_transport.h"

namespace velmora {

class ApiClient;

// The verification API's transport over the application's ApiClient: every ApiException
// becomes an AuthV2Exception with the same status and code; other failures pass unchanged.
class V2Transport final : public AuthV2Transport
{
public:
    // `client` must outlive the transport.
    explicit V2Transport(ApiClient& client);

    QCoro::Task<QJsonValue> get(QString path) override;
    QCoro::Task<QJsonObject> post(QString path, QJsonObject body, bool auth) override;

private:
    ApiClient& m_client;
};

} // namespace velmora
