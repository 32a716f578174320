/*
 * Turns each order operation into one call on the shared client and its answer into typed values.
 * The live orders are fetched as raw bytes and handed to the client's readOff(), with static
 * readers doing the parsing, so that work needs nothing from this object. Actions that answer with
 * an order share postForOrder(); those whose answer is of no interest go through postNoContent().
 * Arguments are taken by value because a coroutine may still need them after its caller's own
 * variables are gone.
 */
#include "velmora_restaurant/orders/data/orders_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/form_query.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

// Only the id is encoded: "a/b" with "ready" becomes "/orders/a%2Fb/ready". The action goes in as
// it is, so it must be a plain path word.
QString orderPath(const QString& orderId, const QString& action)
{
    return QStringLiteral("/orders/") + pathSegment(orderId) + QLatin1Char('/') + action;
}

} // namespace

OrdersApi::OrdersApi(ApiClient& client) : m_client{client} {}

OrdersApi::~OrdersApi() = default;

QCoro::Task<QList<Order>> OrdersApi::orders(QString restaurantId)
{
    // A successful answer means the client is still there (a closing client fails its calls).
    ApiClient& client = m_client;
    auto call = ordersBody(std::move(restaurantId));
    QByteArray body = co_await std::move(call);
    auto reading = client.readOff(std::move(body), &OrdersApi::readOrders);
    co_return co_await std::move(reading);
}

QCoro::Task<OrdersApi::Poll> OrdersApi::poll(QString restaurantId, QByteArray knownFingerprint)
{
    // Taken before the first wait, so the code after it does not go through this object, which may
    // be gone by then.
    ApiClient& client = m_client;
    auto call = ordersBody(std::move(restaurantId));
    QByteArray body = co_await std::move(call);
    // The lambda owns its copy of the fingerprint and calls a static method, so it can run on
    // another thread without reaching into the API or the suspended coroutine.
    const auto read = [known = std::move(knownFingerprint)](const QByteArray& bytes) { return readPoll(bytes, known); };
    auto reading = client.readOff(std::move(body), read);
    co_return co_await std::move(reading);
}

// Not a coroutine itself: it builds the path and query at once and returns the client's task for
// orders() and poll() to await.
QCoro::Task<QByteArray> OrdersApi::ordersBody(QString restaurantId)
{
    return m_client.getBytes(organizationPath(restaurantId, u"orders"),
                             {{QStringLiteral("limit"), QString::number(pollLimit)}});
}

QList<Order> OrdersApi::readOrders(const QByteArray& body)
{
    // A platform that ignores the limit must not freeze the window: what is past it is never built.
    const QList<QJsonObject> objects = requireLeadingObjects(body, pollLimit, "orders");
    return readRecords("orders", &Order::fromJson, objects);
}

void OrdersApi::letGo(QList<Order> orders)
{
    // At most pollLimit orders: never enough to be worth giving the memory back for.
    m_client.releaseOff(std::move(orders), 0);
}

// The fingerprint is the length in decimal, a colon and the 32 raw digest bytes, so a body of "[]"
// starts with "2:". It is binary and not meant to be shown as text. An empty known fingerprint
// cannot match, as the colon is always there, so a first poll reads its orders.
OrdersApi::Poll OrdersApi::readPoll(const QByteArray& body, const QByteArray& knownFingerprint)
{
    // Equal lengths and digests tell an unchanged answer without keeping its bytes to compare.
    Poll poll{QByteArray::number(body.size()) + ':' + QCryptographicHash::hash(body, QCryptographicHash::Blake2b_256),
              std::nullopt};
    // An unchanged body leaves orders unset, which callers must tell apart from an empty list. If
    // reading throws, no Poll is returned, so the caller never receives the fingerprint of an
    // answer it could not read.
    if (poll.fingerprint != knownFingerprint)
        poll.orders = readOrders(body);
    return poll;
}

QCoro::Task<OrderHistoryPage> OrdersApi::history(QString restaurantId, std::optional<QString> from,
                                                 std::optional<QString> to, std::optional<qint64> number,
                                                 QList<OrderStatus> statuses, int offset)
{
    // When `other` is the only status chosen, the list stays empty and the request goes out
    // without a status filter.
    QStringList codes;
    for (const OrderStatus status : statuses) {
        if (status != OrderStatus::other)
            codes.append(toCode(status));
    }
    // Sorting and removing duplicates make the query depend only on which statuses were chosen,
    // not on their order or repetition.
    codes.sort();
    codes.removeDuplicates();

    // Built here rather than by the client, so the members keep this order.
    FormQuery query;
    if (!codes.isEmpty())
        query.append({QStringLiteral("status"), codes.join(QLatin1Char(','))});
    if (from)
        query.append({QStringLiteral("from"), *from});
    if (to)
        query.append({QStringLiteral("to"), *to});
    if (number)
        query.append({QStringLiteral("number"), QString::number(*number)});
    query.append({QStringLiteral("limit"), QString::number(historyPageSize)});
    // With full pages of 30 the third page starts at offset 60.
    query.append({QStringLiteral("offset"), QString::number(offset)});
    auto call = m_client.getJson(withFormQuery(organizationPath(restaurantId, u"orders-history"), query));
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

// Returns the JSON object itself rather than an Order, so the caller has to interpret it.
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

// Shared by the actions that answer with the updated order. The callers pass temporaries and
// return this task directly; that works because the by-value parameters live in this coroutine
// until it ends. A body of std::nullopt means a request without one.
QCoro::Task<Order> OrdersApi::postForOrder(QString orderId, QString action, std::optional<QJsonValue> body)
{
    auto call = m_client.postJson(orderPath(orderId, action), std::move(body));
    const QJsonObject answer = co_await std::move(call);
    // A successful exchange can still fail here, when the answer does not read as an order; the
    // action has been sent by then.
    co_return readRecord("order action", &Order::fromJson, answer);
}

QCoro::Task<> OrdersApi::postIgnoringAnswer(QString orderId, QString action, QJsonObject body)
{
    // Whatever JSON the platform answers will do; a page that is not JSON did not come from it.
    auto call = m_client.postNoContent(orderPath(orderId, action), QJsonValue(body));
    // There is no value to return, but the wait is still needed: a failed exchange reaches the
    // caller through it.
    co_await std::move(call);
}

} // namespace velmora
