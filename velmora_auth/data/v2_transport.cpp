/*
 * Passes requests to the shared ApiClient and translates its ApiException into AuthV2Exception, so
 * callers of the verification API handle one exception type for refusals and network failures.
 */
#include "velmora_auth/data/v2_transport.h"

#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_foundation/core/api/api_client.h"

namespace velmora {

V2Transport::V2Transport(ApiClient& client) : m_client(client) {}

QCoro::Task<QJsonValue> V2Transport::get(QString path)
{
    auto request = m_client.getJson(std::move(path), ApiClient::Query(), false);
    try {
        // Awaiting here, inside the try, is what makes the translation work; returning the
        // client's task directly would let ApiException reach the caller.
        co_return co_await std::move(request);
    } catch (const ApiException& e) {
        throw AuthV2Exception(e.status(), e.code());
    }
}

QCoro::Task<QJsonObject> V2Transport::post(QString path, QJsonObject body, bool auth)
{
    auto request = m_client.postJson(std::move(path), QJsonValue(body), auth);
    try {
        co_return co_await std::move(request);
    } catch (const ApiException& e) {
        // The status is copied as it is, since isNetwork() depends on 0 staying 0.
        throw AuthV2Exception(e.status(), e.code());
    }
}

} // namespace velmora
