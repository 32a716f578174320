#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/ui/inventory_page.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/stock_entry.h"
#include "velmora_restaurant/stock/ui/stock_hub.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QJsonObject inventoryHomeStockItem(const char* id, const char* name, QJsonValue qty, const char* status)
{
    return QJsonObject{{"itemId", id},
                       {"category", "Plats"},
                       {"name", QJsonObject{{"fr", QString::fromUtf8(name)}, {"en", QString::fromUtf8(name)}}},
                       {"stockQty", qty},
                       {"status", status}};
}

// Low with a quantity, out, in stock, and low without a quantity.
QJsonObject alertingStock()
{
    return QJsonObject{{"items", QJsonArray{inventoryHomeStockItem("a", "Chorba", 3, "LOW"),
                                            inventoryHomeStockItem("b", "Makroud", 0, "OUT"),
                                            inventoryHomeStockItem("c", "Couscous", 20, "OK"),
                                            inventoryHomeStockItem("d", "Bourek", QJsonValue::Null, "LOW")}},
                       {"summary", QJsonObject{{"low", 2}, {"out", 1}}}};
}

int stockReads(const HomeRig& rig)
{
    return rig.server.count("GET", "/organizations/r-1/inventory");
}

} // namespace

class InventoryHomeTest : public QObject
{
    Q_OBJECT

private slots:
    // The stock tab is the materials' hub, with the stock per item as its direct count for those
    // who have it; the kitchen has the hub alone, the waiter neither.
    void onlyOwnersManagersAndCashiersHaveStock_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("stock");
        QTest::addColumn<bool>("materials");
        QTest::newRow("no roles") << QStringList{} << true << true;
        QTest::newRow("owner") << QStringList{"OWNER"} << true << true;
        QTest::newRow("manager") << QStringList{"MANAGER"} << true << true;
        QTest::newRow("cashier") << QStringList{"CASHIER"} << true << true;
        QTest::newRow("waiter") << QStringList{"WAITER"} << false << false;
        QTest::newRow("kitchen") << QStringList{"KITCHEN"} << false << true;
    }

    void onlyOwnersManagersAndCashiersHaveStock()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, stock);
        QFETCH(bool, materials);
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم"), roles)});
        HomeScreen& home = rig.open();
        QVERIFY(rig.known());
        QCOMPARE(home.find<InventoryController>() != nullptr, stock);
        QCOMPARE(home.find<StockController>() != nullptr, materials);
        if (stock)
            QTRY_COMPARE(stockReads(rig), 1);
        // The tab's page is made as the tab is first opened.
        home.select(kStockTab);
        QWidget* page = home.findChild<QWidget*>("page-inventory");
        QVERIFY(page);
        auto* hub = page->findChild<StockHub*>();
        QCOMPARE(hub != nullptr, materials);
        if (hub)
            QCOMPARE(hub->findChild<InventoryPage*>("stock-direct") != nullptr, stock);
        else
            QCOMPARE(page->findChild<InventoryPage*>() != nullptr, stock);
        if (!stock) {
            if (!materials)
                QVERIFY(page->findChild<QWidget*>("coming-soon"));
            QCOMPARE(stockReads(rig), 0);
            return;
        }
        QTRY_COMPARE(stockReads(rig), 2);
        QCOMPARE(home.find<InventoryController>()->refreshInterval(), InventoryController::defaultRefreshInterval);
        home.session().dispose();
        QVERIFY(home.find<InventoryController>()->isDisposed());
    }

    void selectingTheTabRefreshesTheStock()
    {
        HomeRig rig;
        HomeScreen& home = rig.open();
        QVERIFY(rig.known());
        QTRY_COMPARE(stockReads(rig), 1);
        home.select(kStockTab);
        QTRY_COMPARE(stockReads(rig), 2);
        // The materials are reloaded with the items.
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/stock/materials"), 2);
        QTRY_VERIFY(home.findChild<QWidget*>("page-inventory")->isVisible());
        // Again, also when it is already the current tab.
        home.select(kStockTab);
        QTRY_COMPARE(stockReads(rig), 3);
    }

    void theBoardListsLowAndOutItems()
    {
        HomeRig rig("fr");
        rig.server.on("GET", "/organizations/{id}/inventory", FakeResponse::json(alertingStock()));
        // The materials low or out follow the menu's items.
        rig.server.on(
            "GET", "/organizations/{id}/stock/summary",
            FakeResponse::json(QJsonObject{
                {"low", 1},
                {"out", 1},
                {"alerts",
                 QJsonArray{
                     QJsonObject{{"id", "rice"}, {"name", "Riz"}, {"unit", "g"}, {"onHand", 1500}, {"level", "LOW"}},
                     QJsonObject{{"id", "napkins"},
                                 {"name", "Serviettes"},
                                 {"unit", "pc"},
                                 {"onHand", 0},
                                 {"level", "OUT"}}}}}));
        HomeScreen& home = rig.open(QSize(1920, 900));
        QVERIFY(rig.known());
        // Wide: one figure tile with the names.
        QTRY_VERIFY(visibleIn(&home, "ind-low-stock"));
        // The whole list is the tile's tip when it is cut.
        QTRY_COMPARE(home.findChild<BidiText*>("ind-low-stock")->toolTip(),
                     QStringLiteral("Chorba, Makroud, Bourek, Riz, Serviettes"));
        QVERIFY(!visibleIn(&home, "low-stock"));

        // Narrow: the card with each item's quantity or out word; low without a quantity is 0;
        // a material in grams reads in kilograms.
        home.resize(900, 900);
        QTRY_VERIFY(visibleIn(&home, "low-stock"));
        QCOMPARE(home.findChild<BidiText*>("low-stock-items")->text(),
                 isolate(u"Chorba") + ": " + isolate(u"reste 3") + " · " + isolate(u"Makroud") + ": " +
                     isolate(QString::fromUtf8("Épuisé")) + " · " + isolate(u"Bourek") + ": " + isolate(u"reste 0") +
                     " · " + isolate(u"Riz") + ": " + isolate(QStringLiteral("reste ") + ltrIsolate(u"1,5") + " kg") +
                     " · " + isolate(u"Serviettes") + ": " + isolate(QString::fromUtf8("Épuisé")));

        // A restock that lifts every alert takes the card away.
        rig.server.on("GET", "/organizations/{id}/stock/summary", FakeResponse::json(QJsonObject{}));
        rig.server.on(
            "GET", "/organizations/{id}/inventory",
            FakeResponse::json(QJsonObject{{"items", QJsonArray{inventoryHomeStockItem("a", "Chorba", 30, "OK")}}}));
        home.select(kStockTab);
        home.select(kOrdersTab);
        QTRY_VERIFY(!visibleIn(&home, "low-stock"));
    }
};

QTEST_MAIN(InventoryHomeTest)
#include "inventory_home_test.moc"
