/*
 * Turns each stock call into one HTTP request: the item id goes into the organization's path, the
 * other values into a JSON body, and the coroutine waits for the client's answer. The listing
 * checks that answer and reads it into a StockList; the two writes just wait, so a failed exchange
 * still surfaces at their co_await.
 */
#include "velmora_restaurant/menu/data/inventory_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonObject>
#include <QJsonValue>

namespace velmora {

namespace {

QString inventoryItemPath(const QString& restaurantId, const QString& itemId)
{
    return organizationPath(restaurantId, QString(QStringLiteral("inventory/") + pathSegment(itemId)));
}

// An empty optional becomes an explicit JSON null, so its key stays in the body; a count of 0 goes
// out as the number 0, not as null.
QJsonValue orNull(const std::optional<int>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

InventoryApi::InventoryApi(ApiClient& client) : m_client{client} {}

QCoro::Task<StockList> InventoryApi::list(QString restaurantId)
{
    auto call = m_client.getJson(organizationPath(restaurantId, u"inventory"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("inventory", &StockList::fromJson, requireObject(answer, "inventory"));
}

QCoro::Task<> InventoryApi::set(QString restaurantId, QString itemId, std::optional<int> stockQty,
                                std::optional<int> lowThreshold)
{
    const QJsonObject body{{QStringLiteral("stockQty"), orNull(stockQty)},
                           {QStringLiteral("lowThreshold"), orNull(lowThreshold)}};
    auto call = m_client.putJson(inventoryItemPath(restaurantId, itemId), body);
    co_await std::move(call);
}

QCoro::Task<> InventoryApi::adjust(QString restaurantId, QString itemId, int delta, QString reason)
{
    const QJsonObject body{{QStringLiteral("delta"), delta}, {QStringLiteral("reason"), reason}};
    // The suffix is joined after the id has been encoded, so its slash remains a path separator.
    auto call = m_client.postJson(inventoryItemPath(restaurantId, itemId) + QStringLiteral("/adjust"), body);
    co_await std::move(call);
}

} // namespace velmora
