/*
 * Gets a restaurant's plan and its fines from two paths under the same organization. The plan is
 * passed on as raw JSON once it is known to be an object, while the fines are read into records.
 */
#include "velmora_plans/data/plan_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonValue>

namespace velmora {

QCoro::Task<QJsonObject> PlanApi::plan(QString restaurantId)
{
    auto call = m_client.getJson(organizationPath(restaurantId, u"plan"));
    const QJsonValue answer = co_await std::move(call);
    co_return requireObject(answer, "plan");
}

QCoro::Task<QList<RestaurantFine>> PlanApi::fines(QString restaurantId)
{
    auto call = m_client.getJson(organizationPath(restaurantId, u"fines"));
    const QJsonValue answer = co_await std::move(call);
    // A missing "fines" comes out of value as undefined, which requireObjects refuses like
    // anything else that is not a list.
    const QJsonValue list = requireObject(answer, "fines").value(QLatin1String("fines"));
    const QList<QJsonObject> objects = requireObjects(list, "fines");
    co_return readRecords("fines", &RestaurantFine::fromJson, objects);
}

} // namespace velmora
