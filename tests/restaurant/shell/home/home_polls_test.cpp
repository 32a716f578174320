#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/restaurant/tables/board_fixtures.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/counter_entry.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"
#include "velmora_restaurant/kitchen/ui/kitchen_page.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/tables_entry.h"
#include "velmora_restaurant/tables/ui/tables_hub_page.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kLoad = QStringLiteral("/organizations/r-1/kitchen/load");
const QString kTickets = QStringLiteral("/organizations/r-1/kitchen/tickets");
const QString kTables = QStringLiteral("/organizations/r-1/dine-in/tables");
const QString kStats = QStringLiteral("/organizations/r-1/dine-in/tables/t1/stats");
const QString kOrders = QStringLiteral("/organizations/r-1/orders");
const QString kOpenTabs = QStringLiteral("/organizations/r-1/pos/orders");

// An owner's home on a wide window, with a kitchen, the dine-in tables and the live table board,
// all polled every few tens of milliseconds.
struct PollingHomeRig : HomeRig
{
    PollingHomeRig()
    {
        apis.set.own(std::make_unique<KitchenPeriods>(KitchenPeriods{30ms}));
        apis.set.own(std::make_unique<TablesPeriods>(TablesPeriods{30ms, 30ms}));
        setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"})});
        server.on("GET", "/organizations/{id}/kitchen/tickets",
                  FakeResponse::json(QJsonObject{
                      {"settings", QJsonObject{{"kitchenMode", "KDS"}}},
                      {"tickets", QJsonArray{QJsonObject{{"orderId", "k-1"}, {"number", 7}, {"column", "NEW"}}}}}));
        server.on("GET", "/organizations/{id}/kitchen/load",
                  FakeResponse::json(QJsonObject{{"pendingMeals", 3}, {"suggestedPrepMinutes", 12}}));
        server.on(
            "GET", "/organizations/{id}/dine-in/tables",
            FakeResponse::json(QJsonObject{
                {"tables", QJsonArray{QJsonObject{
                               {"id", "t1"}, {"label", "T1"}, {"seats", 4}, {"qrUrl", "https://menu.test/t/1"}}}}}));
        server.on("GET", "/organizations/{id}/dine-in/tables/{table}/stats",
                  FakeResponse::json(QJsonObject{{"ordersToday", 4}, {"signups", 1}, {"averageInvoiceMinor", 30000}}));
        server.on("GET", "/organizations/{id}/table-orders/board",
                  FakeResponse::json(boardJson(QJsonArray{boardTableJson("t1", "T1")})));
    }

    int count(const QString& path) { return server.count("GET", path); }
    // Waits until `path` was asked `more` times again: the home has gone on working meanwhile.
    bool askedAgain(const QString& path, int more)
    {
        const int from = count(path);
        return QTest::qWaitFor([&] { return count(path) >= from + more; }, 15000);
    }
};

} // namespace

class HomePollsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // The home on its orders builds no other tab and polls only what it shows, rings or counts: the
    // orders, the kitchen's tickets (they ring, and count on the kitchen tab) and the table board
    // (it rings), never the kitchen's load nor the dine-in tables, which only their pages show.
    // Visiting a tab builds its page and starts what it polls; leaving it stops that again.
    void onlyWhatIsShownRingsOrCountsIsPolled()
    {
        PollingHomeRig rig;
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QVERIFY(home.findChild<QWidget*>("side-kitchen"));
        QVERIFY(!home.findChild<KitchenPage*>());
        QVERIFY(!home.findChild<TablesHubPage*>());
        QVERIFY(!home.findChild<QWidget*>("logout-button"));
        // The tables are loaded once with the restaurant, and then rest.
        QTRY_VERIFY(rig.count(kStats) >= 1);
        QVERIFY(rig.askedAgain(kTickets, 2));
        const int loads = rig.count(kLoad);
        const int tables = rig.count(kTables);
        const int stats = rig.count(kStats);
        QVERIFY(rig.askedAgain(kOrders, 4));
        QVERIFY(rig.askedAgain(kTickets, 4));
        QVERIFY(rig.askedAgain("/organizations/r-1/table-orders/board", 2));
        QCOMPARE(rig.count(kLoad), loads);
        QCOMPARE(rig.count(kTables), tables);
        QCOMPARE(rig.count(kStats), stats);
        QCOMPARE(loads, 0);

        home.select(kKitchenTab);
        QVERIFY(home.findChild<KitchenPage*>());
        QVERIFY(visibleIn(&home, "page-kitchen"));
        QVERIFY(rig.askedAgain(kLoad, 3));

        home.select(kTablesTab);
        QVERIFY(visibleIn(&home, "page-tables"));
        QVERIFY(home.findChild<TablesHubPage*>());
        QVERIFY(rig.askedAgain(kTables, 3));
        // A poll of the kitchen on its way when the kitchen was left may still ask for its load.
        QVERIFY(rig.askedAgain(kTickets, 2));
        const int kitchenLeft = rig.count(kLoad);
        QVERIFY(rig.askedAgain(kTickets, 4));
        QCOMPARE(rig.count(kLoad), kitchenLeft);

        home.select(kOrdersTab);
        QVERIFY(rig.askedAgain(kOrders, 2));
        const int tablesLeft = rig.count(kTables);
        QVERIFY(rig.askedAgain(kOrders, 4));
        QVERIFY(rig.askedAgain(kTickets, 2));
        QCOMPARE(rig.count(kTables), tablesLeft);
        // The pages made stay, for the next visit.
        QVERIFY(home.findChild<KitchenPage*>());

        home.select(kMoreTab);
        QVERIFY(visibleIn(&home, "logout-button"));
    }

    // The counter's open tabs show on the counter alone: they are polled while it is on screen,
    // and rest while another tab is.
    void theCounterPollsItsOpenTabsOnlyWhileShown()
    {
        PollingHomeRig rig;
        QTemporaryDir folder;
        rig.dataFolder = folder.path();
        rig.apis.set.own(std::make_unique<CounterPeriods>(CounterPeriods{{30ms, 1h}}));
        rig.serveCounter();
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QTRY_VERIFY(home.find<PosController>() && !home.find<PosController>()->loading());
        // The first load brings them once; then the board polls, the open tabs rest.
        QCOMPARE(rig.count(kOpenTabs), 1);
        QVERIFY(rig.askedAgain(kOrders, 6));
        QCOMPARE(rig.count(kOpenTabs), 1);

        home.select(kPosTab);
        QVERIFY(rig.askedAgain(kOpenTabs, 3));

        home.select(kOrdersTab);
        // A poll on its way when the counter was left may still land.
        QVERIFY(rig.askedAgain(kOrders, 2));
        const int left = rig.count(kOpenTabs);
        QVERIFY(rig.askedAgain(kOrders, 6));
        QCOMPARE(rig.count(kOpenTabs), left);
    }
};

QTEST_MAIN(HomePollsTest)
#include "home_polls_test.moc"
