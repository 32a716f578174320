/*
 * Builds one restaurant's invite requests and turns each answer into a domain record. The two
 * reads hand path, label and parser to getRecord, while the welcome message goes out by putJson
 * and its answer runs through the same parser as info, so a caller gets the updated record without
 * a second read.
 */
#include "velmora_restaurant/loyalty/data/invite_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/get_record.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/json/json_answer.h"

namespace velmora {

InviteApi::InviteApi(ApiClient& client) : m_client{client} {}

QCoro::Task<InviteInfo> InviteApi::info(QString org)
{
    auto reading = getRecord(&m_client, organizationPath(org, u"invite"), "invite", &InviteInfo::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<InviteStats> InviteApi::stats(QString org)
{
    auto reading = getRecord(&m_client, organizationPath(org, u"invite/stats"), "invite stats", &InviteStats::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<InviteInfo> InviteApi::setWelcome(QString org, std::optional<WelcomeTexts> message)
{
    // Stays JSON null when no message is given. An empty map is still a message and goes out as
    // {"message": {}}, which asks for something else.
    QJsonValue sent{QJsonValue::Null};
    if (message) {
        QJsonObject texts;
        for (auto it = message->cbegin(); it != message->cend(); ++it)
            texts.insert(it.key(), it.value());
        sent = texts;
    }
    auto call = m_client.putJson(organizationPath(org, u"invite/welcome-message"),
                                 QJsonObject{{QStringLiteral("message"), sent}});
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("invite welcome message", &InviteInfo::fromJson, answer);
}

} // namespace velmora
