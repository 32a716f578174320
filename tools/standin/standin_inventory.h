#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

// One menu item as the stock list names it.
struct StandinStockItem
{
    QString id;
    QString category;
    QJsonValue name;
};

// The stock per menu item of the stand-in's restaurants: which items are tracked, their quantity
// left and alert level, restocks and waste, and what orders take: an accepted order lowers each
// tracked item by its lines' quantities (never below 0) and a cancelled one gives back what it
// took. Statuses and the summary follow the quantities. Hiding sold-out items from customers is
// the menu's business, not this one's.
class StandinInventory
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    using MayUse = std::function<bool(const QString& userId, const QString& restaurantId)>;

    // The largest quantity, alert level or adjustment the platform takes.
    static constexpr int maxQuantity = 1'000'000;

    void install(test::FakePlatform& platform, UserOf userOf, MayUse mayUse);

    // The menu items of a restaurant, in menu order. Items already known keep their stock; items
    // no longer listed are dropped.
    void setCatalogue(const QString& restaurantId, const QList<StandinStockItem>& items);
    // Sets a tracked item's quantity and alert level (for seeding); false for an unknown item.
    bool track(const QString& restaurantId, const QString& itemId, int quantity, std::optional<int> lowThreshold);

    // The order was accepted: its tracked items go down. Once per order.
    void orderAccepted(const QString& restaurantId, const QJsonObject& order);
    // The order was cancelled after it was accepted: what it took comes back.
    void orderCancelled(const QString& restaurantId, const QString& orderId);

    // The list answer: {"items": [...], "summary": {"low", "out"}}.
    QJsonObject listJson(const QString& restaurantId) const;

private:
    struct Stock
    {
        StandinStockItem item;
        std::optional<int> quantity;
        std::optional<int> lowThreshold;
    };

    static QString statusOf(const Stock& stock);
    Stock* find(const QString& restaurantId, const QString& itemId);
    std::optional<test::FakeResponse> refuse(const test::RecordedRequest& r) const;
    // The item a change names once the caller may change it (`stock` set); else the refusal.
    std::optional<test::FakeResponse> refuseChange(const test::RecordedRequest& r, Stock*& stock);
    test::FakeResponse set(const test::RecordedRequest& r);
    test::FakeResponse adjust(const test::RecordedRequest& r);

    UserOf m_userOf;
    MayUse m_mayUse;
    QHash<QString, QList<Stock>> m_stock;          // restaurant id -> items in menu order
    QHash<QString, QHash<QString, int>> m_takenBy; // order id -> item id -> quantity taken
};

} // namespace velmora::standin
