#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace velmora::standin {

// The kitchen display of each restaurant: a ticket per order the kitchen has to make (the platform
// orders the restaurant accepted, the counter's open orders, the waiters' table orders), with the
// stations of the menu, the cooks' line states, rushes and recalls, the load they make, and the
// station of each menu item. An order the cooks finish is ready for the counter or the platform.
class StandinKitchen
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    using MayUse = std::function<bool(const QString& userId, const QString& restaurantId)>;
    using OrdersOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;
    using MenuOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;
    // {"settings": {...}, "kitchenMode", ...} as the counter's settings route answers.
    using SettingsOf = std::function<QJsonObject(const QString& restaurantId)>;
    // Makes an order of that restaurant ready; false when it has none by that id.
    using MarkReady = std::function<bool(const QString& restaurantId, const QString& orderId)>;
    using NameOf = std::function<QString(const QString& userId)>;

    struct Sources
    {
        UserOf userOf;
        MayUse mayUse;
        OrdersOf platformOrders;
        OrdersOf counterOrders;
        MenuOf menuOf;
        SettingsOf settingsOf;
        MarkReady platformReady;
        MarkReady counterReady;
        NameOf nameOf;
    };

    void install(test::FakePlatform& platform, Sources sources);

    // The kitchen station of a menu category.
    static QString stationOfCategory(const QString& category);

private:
    // What the cooks did to one order.
    struct OrderState
    {
        QHash<int, QString> lineStatus; // by the line's place in the order
        bool rush = false;
        bool recalled = false;
    };
    struct Kitchen
    {
        QHash<QString, OrderState> orders;    // by order id
        QHash<QString, QString> itemStations; // item id -> station, where moved
        QHash<QString, qint64> lineIds;       // "order|place" -> line id
    };

    QList<QJsonObject> tickets(const QString& restaurantId, const QString& station);
    QJsonObject ticket(Kitchen& kitchen, const QString& restaurantId, const QJsonObject& order, bool online,
                       const QString& station);
    QString stationOf(Kitchen& kitchen, const QString& restaurantId, const QString& itemId);
    qint64 lineId(Kitchen& kitchen, const QString& orderId, int place);
    // The order and place of a line id of that restaurant.
    bool findLine(const QString& restaurantId, qint64 id, QString& orderId, int& place) const;
    // Finishes the order's lines of the station (all without one); an order done everywhere is ready.
    test::FakeResponse done(const QString& restaurantId, const QString& orderId, const QString& station);
    QJsonObject load(const QString& restaurantId);
    QJsonObject orderOf(const QString& restaurantId, const QString& orderId, bool& online) const;

    Sources m_sources;
    QHash<QString, Kitchen> m_kitchens;
    qint64 m_nextLine = 9001;
};

} // namespace velmora::standin
