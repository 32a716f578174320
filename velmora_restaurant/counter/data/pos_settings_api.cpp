/*
 * Reads and writes the counter's settings under the organization's "kitchen" path through the
 * shared API client. A read must yield a JSON object before it is turned into a record; both
 * writes go through one put helper, which drops the answer.
 */
#include "velmora_restaurant/counter/data/pos_settings_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonValue>

namespace velmora {

namespace {

QString settingsPath(const QString& org, QStringView rest)
{
    return organizationPath(org, u"kitchen") + rest.toString();
}

} // namespace

PosSettingsApi::PosSettingsApi(ApiClient& client) : m_client{client} {}

// Path and body are taken by value so they live in the coroutine's own frame while the request is
// suspended.
QCoro::Task<> PosSettingsApi::put(QString path, QJsonObject body)
{
    auto call = m_client.putJson(std::move(path), std::move(body));
    co_await std::move(call);
}

QCoro::Task<PosSettings> PosSettingsApi::settings(QString org)
{
    auto call = m_client.getJson(settingsPath(org, u"/settings"));
    const QJsonObject answer = requireObject(co_await std::move(call), "counter settings");
    co_return readRecord("counter settings", &PosSettings::fromJson, answer);
}

// Not a coroutine itself: path and body are built at once and put's task is handed on.
QCoro::Task<> PosSettingsApi::putSettings(QString org, PosSettings settings)
{
    return put(settingsPath(org, u"/settings"), settings.toSettingsJson());
}

QCoro::Task<> PosSettingsApi::putNumbering(QString org, bool continuous)
{
    return put(settingsPath(org, u"/numbering"),
               {{QStringLiteral("reset"), continuous ? QStringLiteral("CONTINUOUS") : QStringLiteral("DAILY")}});
}

} // namespace velmora
