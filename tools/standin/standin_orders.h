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
// arrives every arrival period and waits a few minutes for an answer, made of what the restaurant's
// menu offers), the order actions as the platform applies them, the public menu, the fines and the
// order history.
class StandinOrders : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StandinOrders)
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    // What a restaurant's shop makes of an order about to arrive.
    struct Admission
    {
        // False while the shop cannot take orders (switched off, paused, closed, on holiday).
        bool taken = true;
        // The preparation minutes when the shop's rules accept the order at once.
        std::optional<int> autoAcceptMinutes;
    };
    using Gate = std::function<Admission(const QString& restaurantId, const QJsonObject& order, const QDateTime& now)>;
    // A restaurant's menu items in menu order, as the menu routes keep them.
    using MenuOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;

    static constexpr int defaultArrivalMs = 45000;

    explicit StandinOrders(QObject* parent = nullptr);

    // `menuOf` gives what customers order from and what the public menu shows; the orders already
    // there at start are made from it too.
    void install(test::FakePlatform& platform, UserOf userOf, MenuOf menuOf);
    // The shop's say on every arriving order; without one every order arrives and waits for a tap.
    void setGate(Gate gate) { m_gate = std::move(gate); }
    // How often a new order arrives; tests shorten it, and 0 stops arrivals.
    void setArrivalPeriod(int milliseconds);
    // A customer places one new order now in each restaurant; true when the demo restaurant's shop
    // took it.
    bool placeOrder();
    // A busy moment: the first demo restaurant has `count` live orders (new, preparing, ready) from
    // now on, as the platform's generator leaves them; more are made, none are taken away.
    void fillLiveOrders(int count);
    // A guest at a table orders through the table's QR code: a new table order of the restaurant,
    // made from its menu; none when the shop takes no orders now.
    std::optional<QJsonObject> placeTableOrder(const QString& restaurantId, const QString& tableLabel);
    // What guests seated before the stand-in started ordered through the table's code at
    // `placedAt`: an order accepted then, whatever the shop takes now; none when nothing on the menu
    // can be ordered.
    std::optional<QJsonObject> seedTableOrder(const QString& restaurantId, const QString& tableLabel,
                                              const QDateTime& placedAt);

    // Read by the other areas of the stand-in (tickets and receipts).
    bool mayUse(const QString& userId, const QString& restaurantId) const;
    // The user's role code in the restaurant ("OWNER", "MANAGER", ...); empty for a stranger.
    QString roleOf(const QString& userId, const QString& restaurantId) const;
    // The order of that restaurant, or none.
    std::optional<QJsonObject> order(const QString& restaurantId, const QString& orderId) const;
    // The kitchen finished an accepted order: it is ready, as the "ready" action makes it. False
    // when the restaurant has no such accepted order.
    bool markReady(const QString& restaurantId, const QString& orderId);
    // The restaurant's orders in arrival order, whatever their status.
    QList<QJsonObject> orders(const QString& restaurantId) const;
    // The restaurant's fines in the order they were charged.
    QJsonArray fines(const QString& restaurantId) const { return m_fines.value(restaurantId); }
    // The restaurant as the platform describes it; empty when unknown.
    QJsonObject restaurant(const QString& restaurantId) const;
    // The ids of the demo restaurants and of those approved since.
    QStringList restaurantIds() const;

    // The restaurant's staff: user id -> role code ("OWNER", "MANAGER", ...).
    QHash<QString, QString> roles(const QString& restaurantId) const;
    // Gives a user a role in the restaurant; an empty role takes the user out of it.
    void setRole(const QString& restaurantId, const QString& userId, const QString& role);

    // The active restaurants of a user as "/organizations/mine" lists them, each with "myRoles".
    QJsonArray restaurantsOf(const QString& userId) const;
    // A restaurant the platform has just approved: it serves orders from now on, owned by `ownerId`.
    void addRestaurant(const QString& id, const QJsonObject& json, const QString& ownerId);
    // Whether the restaurant was approved while the stand-in runs (it has set no hours yet).
    bool isNew(const QString& restaurantId) const { return m_approved.contains(restaurantId); }

signals:
    // The stock per item follows these: an order accepted (by the staff or by the shop's rules),
    // and an order refused or cancelled (whether or not it had been accepted).
    void orderAccepted(const QString& restaurantId, const QJsonObject& order);
    void orderCancelled(const QString& restaurantId, const QString& orderId);

private:
    struct Restaurant
    {
        QString id;
        QJsonObject json;
        QHash<QString, QString> roles; // user id -> role code
    };

    void seed();
    // Up to `count` orders of the platform's generator from `seed`, made from `menu`, added to the
    // restaurant's; with `liveOnly`, only those still live count and are kept.
    void addGenerated(const QString& restaurantId, const QList<QJsonObject>& menu, int count, quint32 seed,
                      bool liveOnly);
    // An order of the generator with its lines made again from the restaurant's menu; none when
    // nothing on it can be ordered.
    std::optional<QJsonObject> fromMenu(const QString& restaurantId, const QJsonObject& generated);
    // The same from the orderable items of a menu already read (StandinBasket::orderableOf): the
    // seeding makes a hundred orders at one moment.
    std::optional<QJsonObject> fromMenu(const QJsonObject& generated, const QList<QJsonObject>& choices);
    // Cancels placed orders whose answer window has passed and fines the restaurant for them.
    void expireUnanswered();
    QJsonObject newOrder(const QString& restaurantId, QJsonObject order, const QDateTime& now);
    // A guest's order through a table's code, as the generator makes it at `now`.
    QJsonObject tableCandidate(const QString& tableLabel, const QDateTime& now);
    // `candidate` as a new order of the restaurant when its shop takes it, accepted at once when the
    // shop's rules say so; none when the shop cannot take orders now.
    std::optional<QJsonObject> arrive(const QString& restaurantId, const QJsonObject& candidate, const QDateTime& now);
    // An accepted order made ready, as the platform does.
    static void ready(QJsonObject& order);
    // Accepts a placed order with a preparation time, as the platform does.
    static void accept(QJsonObject& order, int minutes, const QDateTime& now);
    test::FakeResponse orderAction(const QString& action, const test::RecordedRequest& r);
    test::FakeResponse history(const QString& restaurantId, const test::RecordedRequest& r) const;

    UserOf m_userOf;
    Gate m_gate;
    MenuOf m_menuOf;
    QTimer m_arrivals;
    QList<Restaurant> m_restaurants;
    QStringList m_approved;                 // restaurants registered while the stand-in runs
    QHash<QString, QJsonObject> m_orders;   // id -> order
    QHash<QString, QString> m_restaurantOf; // order id -> restaurant id
    QList<QString> m_orderIds;              // in arrival order
    QHash<QString, QJsonArray> m_fines;     // restaurant id -> fines
    QHash<QString, bool> m_complained;      // order id -> complaint filed
    quint32 m_seed = 7;
    quint32 m_nextBasket = 11;
    qint64 m_nextNumber = 5001;
    int m_nextFine = 1;
    int m_nextOrder = 1;
};

} // namespace velmora::standin
