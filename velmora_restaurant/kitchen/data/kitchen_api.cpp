/*
 * Builds the kitchen's requests over the shared client and turns their answers into domain
 * records. The path helpers put every address under the organization's kitchen path. Plain reads
 * go through get(), the tickets through the client's long-record reading, and the progress actions
 * through post(). Those actions are ordinary functions that hand on post()'s task, so a failure
 * surfaces when the caller awaits that task.
 */
#include "velmora_restaurant/kitchen/data/kitchen_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/get_record.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace velmora {

namespace {

QString kitchenPath(const QString& org, QStringView rest)
{
    return organizationPath(org, u"kitchen") + rest.toString();
}

// Order id "42" with action "done" gives the kitchen path followed by "/orders/42/done". The id is
// encoded on its own, so that a slash in it can't add a segment.
QString kitchenOrderPath(const QString& org, const QString& orderId, QStringView action)
{
    // The temporary QString lives until kitchenPath() returns, and that copies the view into its
    // result, so no view of it is left behind.
    return kitchenPath(org, QString(QStringLiteral("/orders/") + pathSegment(orderId) + u'/' + action.toString()));
}

} // namespace

KitchenApi::KitchenApi(ApiClient& client) : m_client{client} {}

QCoro::Task<QJsonValue> KitchenApi::get(QString path)
{
    auto call = m_client.getJson(std::move(path));
    co_return co_await std::move(call);
}

QCoro::Task<> KitchenApi::post(QString path, std::optional<QJsonValue> body)
{
    auto call = m_client.postJson(std::move(path), std::move(body));
    co_await std::move(call);
}

QCoro::Task<KitchenTickets> KitchenApi::tickets(QString org, std::optional<QString> station)
{
    ApiClient::Query query;
    // Without a station the query stays empty; a station given as an empty text is still sent.
    if (station)
        query.insert(QStringLiteral("station"), *station);
    // An empty answer lists no ticket, as an empty object would.
    auto reading = getLongRecord(&m_client, kitchenPath(org, u"/tickets"), QStringLiteral("kitchen tickets"),
                                 &KitchenTickets::fromJson, std::move(query));
    co_return co_await std::move(reading);
}

void KitchenApi::letGo(QList<KitchenTicket> tickets)
{
    // The size is read before the list is moved from: ten tickets count as 10 * 2048 = 20480
    // bytes.
    const qint64 bytes = tickets.size() * ticketBytes;
    m_client.releaseOff(std::move(tickets), bytes);
}

QCoro::Task<KitchenLoad> KitchenApi::load(QString org)
{
    const QJsonObject answer = requireObject(co_await get(kitchenPath(org, u"/load")), "kitchen load");
    co_return KitchenLoad::fromJson(answer);
}

QCoro::Task<QList<StationItem>> KitchenApi::stationItems(QString org)
{
    const QJsonObject answer = requireObject(co_await get(kitchenPath(org, u"/items")), "station items");
    const QJsonValue items = answer.value(QLatin1String("items"));
    // A missing or null "items" is an empty list; a value of another kind goes on to
    // requireObjects().
    if (items.isNull() || items.isUndefined())
        co_return QList<StationItem>();
    co_return readRecords("station items", &StationItem::fromJson, requireObjects(items, "station items"));
}

QCoro::Task<> KitchenApi::setStations(QString org, QStringList itemIds, QString station)
{
    auto call = m_client.putJson(
        kitchenPath(org, u"/items/stations"),
        {{QStringLiteral("itemIds"), QJsonArray::fromStringList(itemIds)}, {QStringLiteral("station"), station}});
    co_await std::move(call);
}

QCoro::Task<> KitchenApi::recall(QString org, QString orderId)
{
    // No body at all, unlike doneOrder(), which posts an object even when it has nothing to put in
    // it.
    return post(kitchenOrderPath(org, orderId, u"recall"), std::nullopt);
}

QCoro::Task<> KitchenApi::doneOrder(QString org, QString orderId, std::optional<QString> station)
{
    QJsonObject body;
    if (station)
        body.insert(QStringLiteral("station"), *station);
    return post(kitchenOrderPath(org, orderId, u"done"), QJsonValue(body));
}

QCoro::Task<> KitchenApi::setLineStatus(QString org, qint64 lineId, QString status)
{
    // A numeric id needs no encoding: 17 gives "/lines/17/status". The status is sent as given,
    // without a check against the known ones.
    return post(
        kitchenPath(org, QString(QStringLiteral("/lines/") + QString::number(lineId) + QStringLiteral("/status"))),
        QJsonObject{{QStringLiteral("status"), status}});
}

QCoro::Task<> KitchenApi::setRush(QString org, QString orderId, bool rush)
{
    return post(kitchenOrderPath(org, orderId, u"rush"), QJsonObject{{QStringLiteral("rush"), rush}});
}

} // namespace velmora
