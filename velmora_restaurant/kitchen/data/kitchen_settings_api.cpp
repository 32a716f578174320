/*
 * Reads the counter settings as one record and writes them back in two separate requests, one for
 * the settings object and one for the numbering. Both writes go through put(), which drops the
 * answer's content.
 */
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"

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

KitchenSettingsApi::KitchenSettingsApi(ApiClient& client) : m_client{client} {}

QCoro::Task<> KitchenSettingsApi::put(QString path, QJsonObject body)
{
    auto call = m_client.putJson(std::move(path), std::move(body));
    co_await std::move(call);
}

QCoro::Task<KitchenSettings> KitchenSettingsApi::settings(QString org)
{
    auto call = m_client.getJson(settingsPath(org, u"/settings"));
    const QJsonObject answer = requireObject(co_await std::move(call), "counter settings");
    co_return readRecord("counter settings", &KitchenSettings::fromJson, answer);
}

QCoro::Task<> KitchenSettingsApi::putSettings(QString org, KitchenSettings settings)
{
    // The body carries no numbering, so a changed numberingContinuous reaches the server only
    // through putNumbering().
    return put(settingsPath(org, u"/settings"), settings.toSettingsJson());
}

QCoro::Task<> KitchenSettingsApi::putNumbering(QString org, bool continuous)
{
    // The same two words are read back by KitchenSettings::fromJson(), where anything but
    // "CONTINUOUS" means daily.
    return put(settingsPath(org, u"/numbering"),
               {{QStringLiteral("reset"), continuous ? QStringLiteral("CONTINUOUS") : QStringLiteral("DAILY")}});
}

} // namespace velmora
