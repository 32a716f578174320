/*
 * Reads and sends a restaurant's help requests, both on the same path. load() checks that the
 * answer is an object before turning it into a HelpState.
 */
#include "velmora_restaurant/shop/data/help_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/json/json_answer.h"

namespace velmora {

HelpApi::HelpApi(ApiClient& client) : m_client{client} {}

QCoro::Task<HelpState> HelpApi::load(QString restaurantId)
{
    auto call = m_client.getJson(organizationPath(restaurantId, u"help-requests"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("help-requests", &HelpState::fromJson, requireObject(answer, "help-requests"));
}

QCoro::Task<> HelpApi::send(QString restaurantId, QString topic, QString message)
{
    auto call = m_client.postJson(organizationPath(restaurantId, u"help-requests"),
                                  QJsonObject{{QStringLiteral("topic"), topic}, {QStringLiteral("message"), message}});
    // Awaited although the answer is dropped, so that the caller learns of a failure and resumes
    // only after the request has ended.
    co_await std::move(call);
}

} // namespace velmora
