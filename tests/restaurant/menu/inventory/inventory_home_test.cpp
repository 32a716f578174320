#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/ui/inventory_page.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"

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
    void onlyOwnersManagersAndCashiersHaveStock_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("stock");
        QTest::newRow("no roles") << QStringList{} << true;
        QTest::newRow("owner") << QStringList{"OWNER"} << true;
        QTest::newRow("manager") << QStringList{"MANAGER"} << true;
        QTest::newRow("cashier") << QStringList{"CASHIER"} << true;
        QTest::newRow("waiter") << QStringList{"WAITER"} << false;
        QTest::newRow("kitchen") << QStringList{"KITCHEN"} << false;
    }

    void onlyOwnersManagersAndCashiersHaveStock()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, stock);
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم"), roles)});
        HomeScreen& home = rig.open();
        QVERIFY(rig.known());
        QCOMPARE(home.find<InventoryController>() != nullptr, stock);
        QWidget* page = home.findChild<QWidget*>("page-inventory");
        QVERIFY(page);
        QCOMPARE(qobject_cast<InventoryPage*>(page) != nullptr, stock);
        if (!stock) {
            // The kitchen sees the tab, with the page still to come.
            QVERIFY(page->findChild<QWidget*>("coming-soon"));
            QCOMPARE(stockReads(rig), 0);
            return;
        }
        QTRY_COMPARE(stockReads(rig), 1);
        QCOMPARE(home.find<InventoryController>()->refreshInterval(), InventoryController::defaultRefreshInterval);
        home.session().dispose();
        QVERIFY(home.find<InventoryController>()->disposed());
    }

    void selectingTheTabRefreshesTheStock()
    {
        HomeRig rig;
        HomeScreen& home = rig.open();
        QVERIFY(rig.known());
        QTRY_COMPARE(stockReads(rig), 1);
        home.select(HomeTab::inventory);
        QTRY_COMPARE(stockReads(rig), 2);
        QTRY_VERIFY(home.findChild<QWidget*>("page-inventory")->isVisible());
        // Again, also when it is already the current tab.
        home.select(HomeTab::inventory);
        QTRY_COMPARE(stockReads(rig), 3);
    }

    void theBoardListsLowAndOutItems()
    {
        HomeRig rig("fr");
        rig.server.on("GET", "/organizations/{id}/inventory", FakeResponse::json(alertingStock()));
        HomeScreen& home = rig.open(QSize(1920, 900));
        QVERIFY(rig.known());
        // Wide: one figure tile with the names.
        QTRY_VERIFY(visibleIn(&home, "ind-low-stock"));
        QCOMPARE(home.findChild<BidiText*>("ind-low-stock")->text(), QStringLiteral("Chorba, Makroud, Bourek"));
        QVERIFY(!visibleIn(&home, "low-stock"));

        // Narrow: the card with each item's quantity or out word; low without a quantity is 0.
        home.resize(900, 900);
        QTRY_VERIFY(visibleIn(&home, "low-stock"));
        QCOMPARE(home.findChild<BidiText*>("low-stock-items")->text(),
                 isolate(u"Chorba") + ": " + isolate(u"reste 3") + " · " + isolate(u"Makroud") + ": " +
                     isolate(QString::fromUtf8("Épuisé")) + " · " + isolate(u"Bourek") + ": " + isolate(u"reste 0"));

        // A restock that lifts every alert takes the card away.
        rig.server.on(
            "GET", "/organizations/{id}/inventory",
            FakeResponse::json(QJsonObject{{"items", QJsonArray{inventoryHomeStockItem("a", "Chorba", 30, "OK")}}}));
        home.select(HomeTab::inventory);
        home.select(HomeTab::orders);
        QTRY_VERIFY(!visibleIn(&home, "low-stock"));
    }
};

QTEST_MAIN(InventoryHomeTest)
#include "inventory_home_test.moc"
