#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace velmora::standin {

// A live restaurant for the stand-in: the demo accounts' restaurants, their orders (a new one
// arrives every arrival period and waits a few minutes for an answer), the order actions as the
// platform applies them, the public menu, the fines and the order history.
class StandinOrders : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StandinOrders)
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    static constexpr int defaultArrivalMs = 45000;

    explicit StandinOrders(QObject* parent = nullptr);

    void install(test::FakePlatform& platform, UserOf userOf);
    // How often a new order arrives; tests shorten it.
    void setArrivalPeriod(int milliseconds);
    // Places one new order now in the demo restaurant.
    void placeOrder();

    // Read by the other areas of the stand-in (tickets and receipts).
    bool mayUse(const QString& userId, const QString& restaurantId) const;
    // The order of that restaurant, or none.
    std::optional<QJsonObject> order(const QString& restaurantId, const QString& orderId) const;
    // The restaurant's orders in arrival order, whatever their status.
    QList<QJsonObject> orders(const QString& restaurantId) const;
    // The restaurant as the platform describes it; empty when unknown.
    QJsonObject restaurant(const QString& restaurantId) const;

private:
    struct Restaurant
    {
        QString id;
        QJsonObject json;
        QHash<QString, QString> roles; // user id -> role code
    };

    void seed();
    // Cancels placed orders whose answer window has passed and fines the restaurant for them.
    void expireUnanswered();
    QJsonObject newOrder(const QString& restaurantId, QJsonObject order, const QDateTime& now);
    test::FakeResponse orderAction(const QString& action, const test::RecordedRequest& r);
    test::FakeResponse history(const QString& restaurantId, const test::RecordedRequest& r) const;

    UserOf m_userOf;
    QTimer m_arrivals;
    QList<Restaurant> m_restaurants;
    QHash<QString, QJsonObject> m_orders;   // id -> order
    QHash<QString, QString> m_restaurantOf; // order id -> restaurant id
    QList<QString> m_orderIds;              // in arrival order
    QHash<QString, QJsonArray> m_fines;     // restaurant id -> fines
    QHash<QString, bool> m_complained;      // order id -> complaint filed
    quint32 m_seed = 7;
    qint64 m_nextNumber = 5001;
    int m_nextFine = 1;
    int m_nextOrder = 1;
};

} // namespace velmora::standin
