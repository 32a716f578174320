#pragma once

#include "tests/support/fake_platform.h"
#include "tools/standin/standin_menu.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

// The stock per menu item of the stand-in's restaurants, listed as the restaurant's menu lists its
// items at that moment (an item added to the menu can be tracked at once): which items are tracked, their quantity
// left and alert level, restocks and waste, and what orders take: an accepted order lowers each
// tracked item by its lines' quantities (never below 0) and a cancelled one gives back what it
// took. Statuses and the summary follow the quantities. Hiding sold-out items from customers is
// the menu's business, not this one's.
class StandinInventory
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    using MayUse = std::function<bool(const QString& userId, const QString& restaurantId)>;
    using MenuOf = std::function<QList<StandinMenuItem>(const QString& restaurantId)>;

    // The largest quantity, alert level or adjustment the platform takes.
    static constexpr int maxQuantity = 1'000'000;

    void install(test::FakePlatform& platform, UserOf userOf, MayUse mayUse, MenuOf menuOf);

    // Sets a tracked item's quantity and alert level (for seeding); false for an unknown item.
    bool track(const QString& restaurantId, const QString& itemId, int quantity, std::optional<int> lowThreshold);

    // The order was accepted: its tracked items go down. Once per order.
    void orderAccepted(const QString& restaurantId, const QJsonObject& order);
    // The order was cancelled after it was accepted: what it took comes back.
    void orderCancelled(const QString& restaurantId, const QString& orderId);

    // The tracked items, as the materials stock lists its old stock: {"itemId", "name", "qty",
    // "lowThreshold", "soldOut"}.
    QJsonArray legacyItems(const QString& restaurantId) const;

    // The list answer: {"items": [...], "summary": {"low", "out"}}.
    QJsonObject listJson(const QString& restaurantId) const;

private:
    struct Stock
    {
        std::optional<int> quantity;
        std::optional<int> lowThreshold;
    };

    static QString statusOf(const Stock& stock);
    // The stock of an item on the restaurant's menu; null for an item the menu does not have.
    Stock* find(const QString& restaurantId, const QString& itemId);
    std::optional<test::FakeResponse> refuse(const test::RecordedRequest& r) const;
    // The item a change names once the caller may change it (`stock` set); else the refusal.
    std::optional<test::FakeResponse> refuseChange(const test::RecordedRequest& r, Stock*& stock);
    test::FakeResponse set(const test::RecordedRequest& r);
    test::FakeResponse adjust(const test::RecordedRequest& r);

    UserOf m_userOf;
    MayUse m_mayUse;
    MenuOf m_menuOf;
    QHash<QString, QHash<QString, Stock>> m_stock; // restaurant id -> item id -> stock
    QHash<QString, QHash<QString, int>> m_takenBy; // order id -> item id -> quantity taken
};

} // namespace velmora::standin
