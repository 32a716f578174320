#pragma once

#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/domain/order_history_page.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;

// The platform's order resources: a restaurant's live orders, the order actions and the order
// history. Stateless; one method per endpoint over the shared client. Ids go into paths as single
// percent-encoded segments. Reads get the client's retries; writes are sent once.
//
// Every failure of the exchange reaches the caller as the client's ApiException, unchanged. An
// answer of the wrong shape (an object where a list is expected, a required member missing, a
// member of another type) fails with ApiFormatError, which is not an ApiException.
class OrdersApi
{
public:
    // The page size of the order history.
    static constexpr int historyPageSize = 30;
    // The most orders one poll asks for.
    static constexpr int pollLimit = 100;

    // `client` must outlive the API.
    explicit OrdersApi(ApiClient& client);
    ~OrdersApi();
    OrdersApi(const OrdersApi&) = delete;
    OrdersApi& operator=(const OrdersApi&) = delete;

    // One poll's answer: the fingerprint of its body, and its orders unless the body is the one the
    // poll already had.
    struct Poll
    {
        QByteArray fingerprint;
        std::optional<QList<Order>> orders;
    };

    // GET /organizations/{restaurant}/orders?limit=100: the live orders, in server order; never
    // more than asked for, whatever the answer holds.
    QCoro::Task<QList<Order>> orders(QString restaurantId);
    // The same request for a poll that holds the answer of `knownFingerprint`: an unchanged answer is
    // told by its fingerprint and not read again. A long answer is fingerprinted and read off the
    // window's thread.
    QCoro::Task<Poll> poll(QString restaurantId, QByteArray knownFingerprint);
    // Lets go of orders a poll is done with off the window's thread (see ApiClient::releaseOff): a
    // long answer's orders take tens of milliseconds to free.
    void letGo(QList<Order> orders);
    // The orders of an orders answer's body: the first pollLimit, the rest neither parsed nor built.
    // Throws ApiFormatError when the body is not a list of orders.
    static QList<Order> readOrders(const QByteArray& body);
    // The fingerprint of a body (its length and digest) and, unless it is `knownFingerprint`, its
    // orders as readOrders reads them.
    static Poll readPoll(const QByteArray& body, const QByteArray& knownFingerprint);
    // GET /organizations/{restaurant}/orders-history with, in this order: "status" (the chosen
    // codes sorted and joined by ",", only when some are chosen; `other` has no code and is not a
    // filter), "from" and "to" (day texts, each only when given), "number" (only when given),
    // "limit" = 30 and "offset".
    QCoro::Task<OrderHistoryPage> history(QString restaurantId, std::optional<QString> from, std::optional<QString> to,
                                          std::optional<qint64> number, QList<OrderStatus> statuses, int offset = 0);

    // POST /orders/{order}/accept {"prepMinutes"}: the updated order.
    QCoro::Task<Order> accept(QString orderId, int prepMinutes);
    // POST /orders/{order}/reject with the rejection choice's body: the updated order.
    QCoro::Task<Order> reject(QString orderId, QJsonObject body);
    // POST /orders/{order}/ready, no body: the updated order.
    QCoro::Task<Order> ready(QString orderId);
    // POST /orders/{order}/complete, no body; the answer says nothing.
    QCoro::Task<> complete(QString orderId);
    // POST /orders/{order}/dispatch, no body: asks the platform to search for a driver again.
    QCoro::Task<Order> dispatch(QString orderId);
    // POST /orders/{order}/extend-prep {"minutes"}: the updated order.
    QCoro::Task<Order> extendPrep(QString orderId, int minutes);
    // POST /orders/{order}/adjust with the adjustment choice's body: the answer as sent.
    QCoro::Task<QJsonObject> adjust(QString orderId, QJsonObject body);
    // POST /orders/{order}/own-delivery-answer {"answer": "YES" or "NO"}; the answer says nothing.
    QCoro::Task<> ownDeliveryAnswer(QString orderId, bool yes);
    // POST /orders/{order}/own-out, no body: the restaurant's own driver left with the order.
    QCoro::Task<> ownOut(QString orderId);
    // POST /orders/{order}/own-delivered, no body: the restaurant's own driver delivered it.
    QCoro::Task<> ownDelivered(QString orderId);
    // POST /orders/{order}/customer-complaint {"by": "RESTAURANT", "reason": reasonCode}; the answer
    // says nothing.
    QCoro::Task<> complainAboutCustomer(QString orderId, QString reasonCode);

private:
    QCoro::Task<QByteArray> ordersBody(QString restaurantId);
    QCoro::Task<Order> postForOrder(QString orderId, QString action, std::optional<QJsonValue> body);
    QCoro::Task<> postIgnoringAnswer(QString orderId, QString action, QJsonObject body);

    ApiClient& m_client;
};

} // namespace velmora
