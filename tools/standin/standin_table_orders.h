#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace velmora::standin {

class StandinOrders;
class StandinPos;
class StandinTables;

// The table orders of each restaurant: the live board of its dine-in tables (the guests' QR orders
// and the waiters' orders running at each table, the waiter and bill calls), the tables and menu a
// waiter orders from, and the waiter's order, which becomes a table order of the counter (a new
// round of the table's open tab when it has one) so that the kitchen cooks it. Every few minutes a
// guest orders through a table's code, calls a waiter or asks for the bill.
class StandinTableOrders : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StandinTableOrders)

public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    using MayUse = std::function<bool(const QString& userId, const QString& restaurantId)>;
    using MenuOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;
    // The restaurant's counter settings as the kitchen settings answer them ("kitchenMode",
    // "notifyWaiterReady"); empty for the defaults.
    using SettingsOf = std::function<QJsonObject(const QString& restaurantId)>;
    using NameOf = std::function<QString(const QString& userId)>;

    static constexpr int defaultGuestPeriodMs = 150000;

    struct Sources
    {
        UserOf userOf;
        MayUse mayUse;
        MenuOf menuOf;
        SettingsOf settingsOf;
        NameOf nameOf;
    };

    StandinTableOrders(StandinTables& tables, StandinOrders& orders, StandinPos& pos, QObject* parent = nullptr);

    void install(test::FakePlatform& platform, Sources sources);
    // The first guests of the day: a QR order waiting at a seated table.
    void seed(const QStringList& restaurantIds);
    // How often a guest does something; tests shorten it.
    void setGuestPeriod(int milliseconds) { m_guests.setInterval(milliseconds); }
    // A guest orders, calls a waiter or asks for the bill now, in turn.
    void guestActs();

private:
    std::optional<test::FakeResponse> refusal(const test::RecordedRequest& r) const;
    test::FakeResponse board(const QString& restaurantId) const;
    test::FakeResponse choices(const QString& restaurantId) const;
    test::FakeResponse place(const QString& restaurantId, const QString& user, const QJsonObject& body);
    test::FakeResponse handle(const QString& restaurantId, const QString& tableId, const QJsonObject& body);
    // A guest at a table of the restaurant orders through its code.
    void guestOrders(const QString& restaurantId, int tableIndex);
    // The room as the orders make it: a table with an order running is seated, and its session is
    // what was ordered at it since the guests sat down (their code's orders and the counter's open
    // tab). Both the tables page and the live board read the tables after it.
    void settle(const QString& restaurantId);

    StandinTables& m_tables;
    StandinOrders& m_orders;
    StandinPos& m_pos;
    Sources m_sources;
    QStringList m_restaurantIds;
    // Each waiter's order key and its answer, by restaurant: the same key is the same order.
    QHash<QString, QHash<QString, test::FakeResponse>> m_answers;
    QTimer m_guests;
    int m_turn = 0;
};

} // namespace velmora::standin
