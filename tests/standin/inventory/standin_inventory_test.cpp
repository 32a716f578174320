// The stand-in's stock per menu item must answer the real stock client the way the platform does:
// its list is the managed menu's, its changes follow the platform's rules, and orders take and give
// back stock.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/menu/data/inventory_api.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/shop/data/shop_api.h"

#include <QJsonArray>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

// Waits for a task and returns its whole outcome without throwing, so callers can look at either
// the value or the error. The lambda lets the macro leave with a plain return although this
// function has a result.
template <class T> std::shared_ptr<Outcome<T>> finished(QCoro::Task<T> task)
{
    auto outcome = start(std::move(task));
    [&] { VM_AWAIT(outcome); }();
    return outcome;
}

// Reduces a call to one comparable value: nullopt when it succeeded, the HTTP status when the
// platform refused it, and -1 for any other error, so that a broken connection can match neither a
// success nor an expected 400, 404 or 409.
std::optional<int> statusOf(QCoro::Task<> task)
{
    const auto outcome = finished(std::move(task));
    if (const auto refused = outcome->errorAs<ApiException>())
        return refused->status();
    return outcome->error ? std::optional(-1) : std::nullopt;
}

} // namespace

class StandinInventoryTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;
    // Declared after the rig, whose client it was given, so that it is destroyed before it.
    std::unique_ptr<InventoryApi> m_api;

    // A failed request gives an empty list instead of stopping the test; the comparison that
    // follows then fails.
    StockList list() { return finished(m_api->list(kRestaurant))->value.value_or(StockList{}); }

    // The id of the demo menu's item of that French name.
    QString idOf(const QString& frenchName)
    {
        for (const standin::StandinMenuItem& item : m_rig->standin.menuItems(kRestaurant)) {
            if (item.name.toObject().value("fr").toString() == frenchName)
                return item.id;
        }
        // An unknown name gives an empty id.
        return {};
    }

    // Returns a copy, because the list fetched here is gone when the function returns. Each call
    // costs a full request, which is why it reads the present state.
    std::optional<StockItem> item(const QString& id)
    {
        for (const StockItem& item : list().items) {
            if (item.itemId == id)
                return item;
        }
        return std::nullopt;
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        m_api = std::make_unique<InventoryApi>(m_rig->client);
        QVERIFY(m_rig->signIn());
    }

    void cleanup()
    {
        m_api.reset();
        m_rig.reset();
    }

    void listsTheMenuWithItsStock()
    {
        const StockList stock = list();
        const QList<standin::StandinMenuItem> menu = m_rig->standin.menuItems(kRestaurant);
        // Both sizes are compared before the first entries are, and the matching first ids show
        // that the stock list starts where the menu does.
        QCOMPARE(stock.items.size(), menu.size());
        QCOMPARE(stock.items.first().itemId, menu.first().id);
        QCOMPARE(stock.items.first().category, QStringLiteral("Pizzas"));
        QCOMPARE(stock.items.first().name.pick(u"fr"), QStringLiteral("Pizza Margherita"));
        QCOMPARE(item(idOf("Couscous à la viande"))->status, StockStatus::ok);
        QCOMPARE(item(idOf("Bourek"))->status, StockStatus::low);
        QCOMPARE(item(idOf("Baklawa"))->status, StockStatus::out);
        QCOMPARE(item(idOf("Pizza au thon"))->status, StockStatus::untracked);
        // One low item, the Bourek, and one that is out, the Baklawa; untracked items count in
        // neither.
        QCOMPARE(stock.summary, (StockSummary{1, 1}));
    }

    // An item added to the menu is on the stock list at once and can be tracked.
    void followsTheMenusNewItems()
    {
        // The menu client shares the rig's client with the stock client, so both work on the same
        // signed-in restaurant.
        MenuApi menu(m_rig->client);
        const QJsonObject body{{"category", "Desserts"},
                               {"name", QJsonObject{{"ar", "كعك"}, {"fr", "Kaak"}, {"en", "Kaak rings"}}},
                               {"kind", "ITEM"},
                               {"active", true},
                               {"sizes", QJsonArray{QJsonObject{{"id", "kaak-6"}, {"priceMinor", 15000}}}},
                               {"optionGroups", QJsonArray{}}};
        const auto created = finished(menu.create(kRestaurant, body));
        QVERIFY(created->value);
        QVERIFY(item(created->value->id));
        QCOMPARE(item(created->value->id)->status, StockStatus::untracked);
        // Tracking starts with 2 in stock and an alert level of 5, and 2 is under the level, so
        // the status turns from untracked to low.
        QCOMPARE(statusOf(m_api->set(kRestaurant, created->value->id, 2, 5)), std::nullopt);
        QCOMPARE(item(created->value->id)->status, StockStatus::low);
        // The new item comes at the end of the list.
        QCOMPARE(list().items.last().name.pick(u"fr"), QStringLiteral("Kaak"));
    }

    void changesFollowThePlatformsRules()
    {
        const QString tuna = idOf("Pizza au thon");
        // Starts an untracked item at 10 with an alert level of 3. Wasting 8 leaves 2, which is
        // low; wasting 2 more leaves 0, which is out.
        QCOMPARE(statusOf(m_api->set(kRestaurant, tuna, 10, 3)), std::nullopt);
        QCOMPARE(item(tuna)->stockQty, std::optional(10));
        QCOMPARE(item(tuna)->status, StockStatus::ok);
        QCOMPARE(statusOf(m_api->adjust(kRestaurant, tuna, -8, InventoryApi::waste)), std::nullopt);
        QCOMPARE(item(tuna)->status, StockStatus::low);
        QCOMPARE(statusOf(m_api->adjust(kRestaurant, tuna, -2, InventoryApi::waste)), std::nullopt);
        QCOMPARE(item(tuna)->status, StockStatus::out);
        // Still one low item, and now two that are out: the Baklawa and the tuna pizza.
        QCOMPARE(list().summary, (StockSummary{1, 2}));
        // Refused: more waste than is left, a reason against its sign, a negative count, an
        // unknown item, an adjustment of an untracked item.
        QCOMPARE(statusOf(m_api->adjust(kRestaurant, tuna, -1, InventoryApi::waste)), std::optional(400));
        QCOMPARE(statusOf(m_api->adjust(kRestaurant, tuna, 3, InventoryApi::waste)), std::optional(400));
        QCOMPARE(statusOf(m_api->set(kRestaurant, tuna, -1, std::nullopt)), std::optional(400));
        QCOMPARE(statusOf(m_api->set(kRestaurant, "no-such-item", 1, std::nullopt)), std::optional(404));
        // A conflict (409) and not a bad request (400): the change itself is well formed, but the
        // item has no count to add to.
        QCOMPARE(statusOf(m_api->adjust(kRestaurant, idOf("Tiramisu"), 1, InventoryApi::restock)), std::optional(409));
        // Untracking drops the alert level too.
        QCOMPARE(statusOf(m_api->set(kRestaurant, tuna, std::nullopt, 3)), std::nullopt);
        // The level of 3 sent along with the missing count is not kept.
        QCOMPARE(item(tuna)->stockQty, std::nullopt);
        QCOMPARE(item(tuna)->lowThreshold, std::nullopt);
    }

    void anAcceptedOrderTakesStockAndACancelGivesItBack()
    {
        // A customer orders now, the shop open at all hours whenever the test runs.
        ShopApi shop(m_rig->client);
        QVERIFY(finished(shop.setHours(kRestaurant, {}))->value);
        QVERIFY(m_rig->standin.findChild<standin::StandinOrders*>()->placeOrder());
        OrdersApi orders(m_rig->client);
        // A failed request gives an empty list, so it shows up as no order found.
        const QList<Order> live = finished(orders.orders(kRestaurant))->value.value_or(QList<Order>{});
        std::optional<Order> placed;
        for (const Order& order : live) {
            // Takes the last order in the list that still waits for an answer and has lines;
            // without lines there would be no stock to follow.
            if (order.status == OrderStatus::placed && !order.lines.isEmpty())
                placed = order;
        }
        QVERIFY(placed);
        // Adds up the quantities per item, since an item may be on several lines: lines of 2 and 1
        // make 3, and both must come off the same count.
        QHash<QString, int> wanted;
        for (const OrderLine& line : placed->lines)
            wanted[line.itemId] += line.quantity;
        // Gives each ordered item a known count of 100, which also starts tracking those that had
        // none. This has to come before the order is accepted.
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            QCOMPARE(statusOf(m_api->set(kRestaurant, it.key(), 100, std::nullopt)), std::nullopt);

        QVERIFY(finished(orders.accept(placed->id, 20))->value);
        // An item ordered 3 times must now stand at 97.
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            QCOMPARE(item(it.key())->stockQty, std::optional(100 - it.value()));

        // The order was already accepted, so rejecting it now is the cancellation, and each item
        // must be back at exactly 100.
        QVERIFY(finished(orders.reject(placed->id, QJsonObject{{"reasonCode", "BUSY"}}))->value);
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            QCOMPARE(item(it.key())->stockQty, std::optional(100));
    }
};

// Runs with a QCoreApplication, which needs no display but still provides the event loop that the
// awaited requests depend on.
QTEST_GUILESS_MAIN(StandinInventoryTest)
#include "standin_inventory_test.moc"
