#include "velmora_restaurant/orders/data/orders_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_read_error.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

QString restaurantPath(const QString& restaurantId, QStringView resource)
{
    return QStringLiteral("/organizations/") + pathSegment(restaurantId) + QLatin1Char('/') + resource.toString();
}

QString orderPath(const QString& orderId, const QString& action)
{
    return QStringLiteral("/orders/") + pathSegment(orderId) + QLatin1Char('/') + action;
}

// A record of an answer; a reader's fault is the answer's format fault.
template <class T> T readRecord(const char* what, T (*read)(const QJsonObject&), const QJsonObject& json)
{
    try {
        return read(json);
    } catch (const JsonReadError& error) {
        throw ApiFormatError(std::string(what) + ": " + error.what());
    }
}

template <class T>
QList<T> readRecords(const char* what, T (*read)(const QJsonObject&), const QList<QJsonObject>& objects)
{
    QList<T> records;
    records.reserve(objects.size());
    for (const QJsonObject& json : objects)
        records.append(readRecord(what, read, json));
    return records;
}

QJsonArray requireList(const QJsonValue& answer, const char* what)
{
    if (!answer.isArray())
        throw ApiFormatError(std::string(what) + ": the answer is not a list");
    return answer.toArray();
}

QJsonObject requireObject(const QJsonValue& answer, const char* what)
{
    if (!answer.isObject())
        throw ApiFormatError(std::string(what) + ": the answer is not an object");
    return answer.toObject();
}

QList<QJsonObject> requireObjects(const QJsonArray& list, const char* what)
{
    QList<QJsonObject> objects;
    objects.reserve(list.size());
    for (const QJsonValue& element : list) {
        if (!element.isObject())
            throw ApiFormatError(std::string(what) + ": an element of the list is not an object");
        objects.append(element.toObject());
    }
    return objects;
}

ShopState readShopState(const QJsonObject& json)
{
    return ShopState::fromJson(json);
}

QString operationPath(const QString& restaurantId, const QString& operation)
{
    return restaurantPath(restaurantId, u"operations/") + operation;
}

QJsonValue orNull(const std::optional<int>& value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

// HTML-form encoding of one query key or value, as the client encodes its own queries.
QString formComponent(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding().replace("%20", "+"));
}

} // namespace

OrdersApi::OrdersApi(ApiClient& client) : m_client{client} {}

OrdersApi::~OrdersApi() = default;

LocationApi& OrdersApi::location()
{
    if (!m_location)
        m_location = std::make_unique<LocationApi>(m_client);
    return *m_location;
}

QCoro::Task<QList<Order>> OrdersApi::orders(QString restaurantId)
{
    auto call = m_client.getJson(restaurantPath(restaurantId, u"orders"),
                                 {{QStringLiteral("limit"), QString::number(pollLimit)}});
    const QJsonValue answer = co_await std::move(call);
    const QList<QJsonObject> objects = requireObjects(requireList(answer, "orders"), "orders");
    co_return readRecords("orders", &Order::fromJson, objects);
}

QCoro::Task<QList<RestaurantRef>> OrdersApi::myRestaurants()
{
    auto call = m_client.getJson(QStringLiteral("/organizations/mine"));
    const QJsonValue answer = co_await std::move(call);
    const QList<QJsonObject> objects = requireObjects(requireList(answer, "organizations/mine"), "organizations/mine");
    QList<QJsonObject> active;
    for (const QJsonObject& object : objects) {
        if (object.value(QLatin1String("kind")) == QJsonValue(QStringLiteral("RESTAURANT")) &&
            object.value(QLatin1String("status")) == QJsonValue(QStringLiteral("ACTIVE")))
            active.append(object);
    }
    co_return readRecords("organizations/mine", &RestaurantRef::fromJson, active);
}

QCoro::Task<MenuLookup> OrdersApi::menu(QString restaurantId)
{
    // The public menu, as customers see it: no token.
    auto call = m_client.getJson(restaurantPath(restaurantId, u"menu"), {}, false);
    const QJsonValue answer = co_await std::move(call);
    const QJsonObject object = requireObject(answer, "menu");
    co_return readRecord("menu", &MenuLookup::fromJson, object);
}

QCoro::Task<QList<RestaurantFine>> OrdersApi::fines(QString restaurantId)
{
    auto call = m_client.getJson(restaurantPath(restaurantId, u"fines"));
    const QJsonValue answer = co_await std::move(call);
    const QJsonValue list = requireObject(answer, "fines").value(QLatin1String("fines"));
    const QList<QJsonObject> objects = requireObjects(requireList(list, "fines"), "fines");
    co_return readRecords("fines", &RestaurantFine::fromJson, objects);
}

QCoro::Task<OrderHistoryPage> OrdersApi::history(QString restaurantId, std::optional<QString> from,
                                                 std::optional<QString> to, std::optional<qint64> number,
                                                 QList<OrderStatus> statuses, int offset)
{
    QStringList codes;
    for (const OrderStatus status : statuses) {
        if (status != OrderStatus::other)
            codes.append(toCode(status));
    }
    codes.sort();
    codes.removeDuplicates();

    // Built here rather than by the client, so the members keep this order.
    QList<std::pair<QString, QString>> query;
    if (!codes.isEmpty())
        query.append({QStringLiteral("status"), codes.join(QLatin1Char(','))});
    if (from)
        query.append({QStringLiteral("from"), *from});
    if (to)
        query.append({QStringLiteral("to"), *to});
    if (number)
        query.append({QStringLiteral("number"), QString::number(*number)});
    query.append({QStringLiteral("limit"), QString::number(historyPageSize)});
    query.append({QStringLiteral("offset"), QString::number(offset)});
    QStringList members;
    for (const auto& [key, value] : query)
        members.append(formComponent(key) + QLatin1Char('=') + formComponent(value));

    auto call = m_client.getJson(restaurantPath(restaurantId, u"orders-history") + QLatin1Char('?') +
                                 members.join(QLatin1Char('&')));
    const QJsonValue answer = co_await std::move(call);
    const QJsonObject object = requireObject(answer, "orders-history");
    co_return readRecord("orders-history", &OrderHistoryPage::fromJson, object);
}

QCoro::Task<Order> OrdersApi::accept(QString orderId, int prepMinutes)
{
    return postForOrder(std::move(orderId), QStringLiteral("accept"),
                        QJsonObject{{QStringLiteral("prepMinutes"), prepMinutes}});
}

QCoro::Task<Order> OrdersApi::reject(QString orderId, QJsonObject body)
{
    return postForOrder(std::move(orderId), QStringLiteral("reject"), std::move(body));
}

QCoro::Task<Order> OrdersApi::ready(QString orderId)
{
    return postForOrder(std::move(orderId), QStringLiteral("ready"), std::nullopt);
}

QCoro::Task<> OrdersApi::complete(QString orderId)
{
    auto call = m_client.postNoContent(orderPath(orderId, QStringLiteral("complete")));
    co_await std::move(call);
}

QCoro::Task<Order> OrdersApi::dispatch(QString orderId)
{
    return postForOrder(std::move(orderId), QStringLiteral("dispatch"), std::nullopt);
}

QCoro::Task<Order> OrdersApi::extendPrep(QString orderId, int minutes)
{
    return postForOrder(std::move(orderId), QStringLiteral("extend-prep"),
                        QJsonObject{{QStringLiteral("minutes"), minutes}});
}

QCoro::Task<QJsonObject> OrdersApi::adjust(QString orderId, QJsonObject body)
{
    auto call = m_client.postJson(orderPath(orderId, QStringLiteral("adjust")), QJsonValue(body));
    co_return co_await std::move(call);
}

QCoro::Task<> OrdersApi::ownDeliveryAnswer(QString orderId, bool yes)
{
    return postIgnoringAnswer(
        std::move(orderId), QStringLiteral("own-delivery-answer"),
        QJsonObject{{QStringLiteral("answer"), yes ? QStringLiteral("YES") : QStringLiteral("NO")}});
}

QCoro::Task<> OrdersApi::ownOut(QString orderId)
{
    auto call = m_client.postNoContent(orderPath(orderId, QStringLiteral("own-out")));
    co_await std::move(call);
}

QCoro::Task<> OrdersApi::ownDelivered(QString orderId)
{
    auto call = m_client.postNoContent(orderPath(orderId, QStringLiteral("own-delivered")));
    co_await std::move(call);
}

QCoro::Task<> OrdersApi::complainAboutCustomer(QString orderId, QString reasonCode)
{
    return postIgnoringAnswer(
        std::move(orderId), QStringLiteral("customer-complaint"),
        QJsonObject{{QStringLiteral("by"), QStringLiteral("RESTAURANT")}, {QStringLiteral("reason"), reasonCode}});
}

QCoro::Task<Order> OrdersApi::postForOrder(QString orderId, QString action, std::optional<QJsonObject> body)
{
    std::optional<QJsonValue> payload;
    if (body)
        payload = QJsonValue(*body);
    auto call = m_client.postJson(orderPath(orderId, action), std::move(payload));
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("order action", &Order::fromJson, answer);
}

QCoro::Task<> OrdersApi::postIgnoringAnswer(QString orderId, QString action, QJsonObject body)
{
    auto call = m_client.postJson(orderPath(orderId, action), QJsonValue(body));
    try {
        co_await std::move(call);
    } catch (const ApiFormatError&) {
        // Only a successful answer can be malformed, and this one is not read: the call succeeded.
    }
}

QCoro::Task<ShopState> OrdersApi::shop(QString restaurantId)
{
    auto call = m_client.getJson(restaurantPath(restaurantId, u"operations"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("operations", &readShopState, requireObject(answer, "operations"));
}

QCoro::Task<TodaySummary> OrdersApi::today(QString restaurantId)
{
    auto call = m_client.getJson(restaurantPath(restaurantId, u"today"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("today", &TodaySummary::fromJson, requireObject(answer, "today"));
}

QCoro::Task<ShopState> OrdersApi::setAccepting(QString restaurantId, bool accepting)
{
    return putOperation(std::move(restaurantId), QStringLiteral("accepting"),
                        {{QStringLiteral("acceptingOrders"), accepting}});
}

QCoro::Task<ShopState> OrdersApi::setRush(QString restaurantId, int extraMinutes, int minutes)
{
    return putOperation(std::move(restaurantId), QStringLiteral("rush"),
                        {{QStringLiteral("extraMinutes"), extraMinutes}, {QStringLiteral("minutes"), minutes}});
}

QCoro::Task<ShopState> OrdersApi::setHours(QString restaurantId, QJsonArray windows)
{
    return putOperation(std::move(restaurantId), QStringLiteral("hours"), {{QStringLiteral("openingHours"), windows}});
}

QCoro::Task<ShopState> OrdersApi::setClosures(QString restaurantId, QList<Closure> closures)
{
    QJsonArray list;
    for (const Closure& closure : closures)
        list.append(closure.toJson());
    return putOperation(std::move(restaurantId), QStringLiteral("closures"), {{QStringLiteral("closures"), list}});
}

QCoro::Task<ShopState> OrdersApi::setAutoAccept(QString restaurantId, AutoAccept rules)
{
    return putOperation(std::move(restaurantId), QStringLiteral("auto-accept"), rules.toJson());
}

QCoro::Task<ShopState> OrdersApi::setSettings(QString restaurantId, QStringList categories,
                                              std::optional<int> deliveryMinutes, qint64 minOrderMinor,
                                              std::optional<int> prepMinutes)
{
    return putOperation(std::move(restaurantId), QStringLiteral("settings"),
                        {{QStringLiteral("prepMinutes"), orNull(prepMinutes)},
                         {QStringLiteral("deliveryMinutes"), orNull(deliveryMinutes)},
                         {QStringLiteral("minOrderMinor"), minOrderMinor},
                         {QStringLiteral("categories"), QJsonArray::fromStringList(categories)}});
}

QCoro::Task<ShopState> OrdersApi::pause(QString restaurantId, int minutes, PauseReason reason)
{
    return postOperation(std::move(restaurantId), QStringLiteral("pause"),
                         QJsonObject{{QStringLiteral("minutes"), minutes}, {QStringLiteral("reason"), toCode(reason)}});
}

QCoro::Task<ShopState> OrdersApi::resume(QString restaurantId)
{
    return postOperation(std::move(restaurantId), QStringLiteral("resume"), std::nullopt);
}

QCoro::Task<ShopState> OrdersApi::putOperation(QString restaurantId, QString operation, QJsonObject body)
{
    auto call = m_client.putJson(operationPath(restaurantId, operation), std::move(body));
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("operations", &readShopState, answer);
}

QCoro::Task<ShopState> OrdersApi::postOperation(QString restaurantId, QString operation,
                                                std::optional<QJsonObject> body)
{
    std::optional<QJsonValue> payload;
    if (body)
        payload = QJsonValue(*body);
    auto call = m_client.postJson(operationPath(restaurantId, operation), std::move(payload));
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("operations", &readShopState, answer);
}

} // namespace velmora
