/*
 * Polls each controller of the home screens against a fake platform and counts its changed
 * signals: none for an answer equal to the one before, at least one for an answer that differs. A
 * row's name picks two things, the function that sets the platform's answers and the controller
 * with the call that polls it. Both share one rig, which holds the signed-in client, the fake
 * server and a clock that the test moves by hand. The answers have to be in place before the
 * controller is made, because the shop starts loading at once. A second test covers the kitchen
 * alone, whose waits grow between polls without that being news.
 */
#include "tests/restaurant/shell/session/fast_home_services.h"
#include "tests/restaurant/tables/board_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/data/tables_api.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/state/tables_controller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kOrg = QStringLiteral("r-1");

// The platform's answers of one poll: `version` 0 and 1 differ in what a screen shows; `grown` is
// how many seconds passed since the answers of version 0 (a kitchen's waits grow with them).
using Serve = std::function<void(FakePlatform& server, int version, qint64 grown)>;

// One controller behind a common face, so that a single test body can drive all five kinds. The
// object is owned here, while `poll` and `settled` may capture a plain pointer to it and must not
// be called once it is gone.
struct Polled
{
    std::unique_ptr<QObject> controller;
    std::function<QCoro::Task<>()> poll;
    // What a poll starts without waiting for it has landed too.
    std::function<bool()> settled = [] { return true; };
};

// Declare a rig before the Polled made from it: locals are destroyed in reverse, so the controller
// then goes before the store, clock and apis it was built with. The same order within the rig
// removes the store before the folder its file lies in.
struct PollRig : PlatformRig
{
    HomeApis apis{client, store};
    ManualClock clock;
    QTemporaryDir folder;
    // The counter's operations; it outlives the counter.
    std::unique_ptr<PosQueueFileStore> posStore;

    // Signing in here puts it ahead of every controller, including the shop, whose start loads
    // without being polled.
    PollRig() : PlatformRig(ApiClient::Timing{}) { signIn(); }
};

// Only the wait varies between calls, so two answers built from this ticket can differ in nothing
// else.
QJsonObject kitchenTicketJson(qint64 wait)
{
    return {{"orderId", "k-1"},
            {"number", 7},
            {"column", "NEW"},
            {"waitSeconds", wait},
            {"lines", QJsonArray{QJsonObject{{"id", 1}, {"name", "Tajine"}, {"quantity", 1}, {"status", "NEW"}}}}};
}

// Version 0 holds one ticket whose wait is 120 seconds plus `grown`, so 40 seconds later it reads
// 160. Version 1 adds a second ticket.
void serveKitchen(FakePlatform& server, int version, qint64 grown)
{
    QJsonArray tickets{kitchenTicketJson(120 + grown)};
    if (version == 1)
        tickets.append(QJsonObject{{"orderId", "k-2"}, {"number", 8}, {"column", "NEW"}, {"waitSeconds", 5}});
    server.on("GET", "/organizations/{id}/kitchen/tickets",
              FakeResponse::json(QJsonObject{{"settings", QJsonObject{{"kitchenMode", "KDS"}}}, {"tickets", tickets}}));
    // The load is the same in both versions, which leaves the tickets as the only source of a
    // change.
    server.on("GET", "/organizations/{id}/kitchen/load",
              FakeResponse::json(QJsonObject{{"pendingMeals", 3}, {"suggestedPrepMinutes", 12}, {"busy", false}}));
}

void serveTables(FakePlatform& server, int version, qint64)
{
    QJsonArray tables{QJsonObject{{"id", "t1"}, {"label", "T1"}, {"seats", 4}, {"qrUrl", "https://menu.test/t/1"}}};
    if (version == 1)
        tables.append(QJsonObject{{"id", "t2"}, {"label", "T2"}, {"seats", 2}, {"qrUrl", "https://menu.test/t/2"}});
    server.on("GET", "/organizations/{id}/dine-in/tables", FakeResponse::json(QJsonObject{{"tables", tables}}));
    // The figures do not depend on the version. They can land after the refresh that asked for
    // them, which is why make() gives the tables a `settled` of their own.
    server.on("GET", "/organizations/{id}/dine-in/tables/{table}/stats",
              FakeResponse::json(QJsonObject{{"ordersToday", 4}, {"signups", 1}, {"averageInvoiceMinor", 30000}}));
}

void serveBoard(FakePlatform& server, int version, qint64)
{
    // The number of tables and orders stays the same; only the order's status moves from ACCEPTED
    // to READY, so a comparison by count would miss it.
    const QJsonArray orders{boardOrderJson("o-1", 12, version == 1 ? "READY" : "ACCEPTED", 3)};
    server.on("GET", "/organizations/{id}/table-orders/board",
              FakeResponse::json(boardJson(QJsonArray{boardTableJson("t1", "T1", orders, "OCCUPIED")})));
}

void serveShop(FakePlatform& server, int version, qint64)
{
    server.on("GET", "/organizations/{id}/operations", FakeResponse::json(QJsonObject{{"acceptingOrders", true}}));
    // The sales move from 245000 to 260000 while the order count stays 23: one differing figure
    // has to be enough.
    server.on("GET", "/organizations/{id}/today",
              FakeResponse::json(QJsonObject{{"salesMinor", version == 1 ? 260000 : 245000}, {"ordersCount", 23}}));
}

void serveCounter(FakePlatform& server, int version, qint64)
{
    QJsonObject tab{{"id", "p-1"},         {"number", 31},      {"type", "DINE_IN"},    {"status", "ACCEPTED"},
                    {"totalMinor", 45000}, {"dueMinor", 45000}, {"lines", QJsonArray{}}};
    // Only the amount due drops, from 45000 to 15000; id, status and total stay, so comparing
    // those alone would miss the change.
    if (version == 1)
        tab["dueMinor"] = 15000;
    server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::json(QJsonArray{tab}));
}

// A new row needs its name both here and in serverOf(). A name matching no branch here leaves the
// controller null and the poll empty, while serverOf() answers it with the counter's routes.
Polled make(PollRig& rig, const QString& name)
{
    Polled made;
    if (name == "kitchen") {
        auto* kitchen = new KitchenController(rig.apis.get<KitchenApi>(), kOrg, rig.clock);
        made.controller.reset(kitchen);
        made.poll = [kitchen] { return kitchen->refresh(); };
    } else if (name == "tables") {
        auto* tables = new TablesController(rig.apis.get<TablesApi>(), kOrg);
        made.controller.reset(tables);
        made.poll = [tables] { return tables->refresh(); };
        // Without this wait the stats could arrive after the spy is cleared and count as a change
        // of the second poll.
        made.settled = [tables] { return tables->stats().has_value(); };
    } else if (name == "table board") {
        auto* board = new TableBoardController(rig.apis.get<TableOrdersApi>(), kOrg);
        made.controller.reset(board);
        made.poll = [board] { return board->refresh(); };
    } else if (name == "shop") {
        // An hour is far longer than the test runs, so nothing timed by it falls among the polls
        // being counted.
        auto* shop = new ShopController(rig.apis.get<ShopApi>(), 1h);
        made.controller.reset(shop);
        // The shop gets its restaurant here and not through its constructor, and begins a load of
        // its own.
        shop->start(kOrg);
        made.poll = [shop] { return shop->refresh(); };
    } else if (name == "counter") {
        // The store is kept in the rig because the controller only gets a reference to it. Each
        // row has a fresh folder, so no queue file is left from another row.
        rig.posStore = std::make_unique<PosQueueFileStore>(rig.folder.filePath("queue.json"), rig.clock);
        auto* pos =
            new PosController(rig.apis.get<PosApi>(), kOrg, *rig.posStore, rig.clock, PosController::Timing{1h, 1h});
        made.controller.reset(pos);
        made.poll = [pos] { return pos->refreshTabs(); };
    }
    return made;
}

Serve serverOf(const QString& name)
{
    if (name == "kitchen")
        return serveKitchen;
    if (name == "tables")
        return serveTables;
    if (name == "table board")
        return serveBoard;
    if (name == "shop")
        return serveShop;
    return serveCounter;
}

} // namespace

// A poll whose answer is the one before tells no one (no change signal: no screen rebuilds or
// repaints for it); an answer that differs does.
class UnchangedPollsTest : public QObject
{
    Q_OBJECT

private slots:
    void anUnchangedAnswerIsNoChange_data()
    {
        QTest::addColumn<QString>("controller");
        // Seconds between the first and the second poll.
        QTest::addColumn<qint64>("grown");
        QTest::newRow("kitchen") << "kitchen" << qint64(0);
        // The platform counts the waits on: grown by the time between the answers, they are what
        // the display counted meanwhile.
        QTest::newRow("kitchen, waits grown with the time") << "kitchen" << qint64(40);
        // The remaining rows pass 0, as their serve functions ignore the seconds grown.
        QTest::newRow("tables") << "tables" << qint64(0);
        QTest::newRow("table board") << "table board" << qint64(0);
        QTest::newRow("shop") << "shop" << qint64(0);
        QTest::newRow("counter") << "counter" << qint64(0);
    }
    void anUnchangedAnswerIsNoChange()
    {
        QFETCH(QString, controller);
        QFETCH(qint64, grown);
        PollRig rig;
        const Serve serve = serverOf(controller);
        // This has to come before make(): the shop's first load would otherwise find no answer.
        serve(rig.server, 0, 0);
        Polled polled = make(rig, controller);
        // The controller is held as a plain QObject, so the signal is named by string and looked
        // up at run time.
        QSignalSpy changed(polled.controller.get(), SIGNAL(changed()));
        // The shop's start loads already: its first answer may be that load's.
        auto first = start(polled.poll());
        VM_AWAIT(first);
        QVERIFY(!first->failed());
        // Waits for every signal of the first answer, late ones included, before the count starts
        // again from zero.
        QTRY_VERIFY(changed.size() >= 1 && polled.settled());

        changed.clear();
        // Clock and answer move together: in the 40-second row the clock gains 40000 ms and the
        // ticket's wait goes from 120 to 160, which is what the display has already counted.
        rig.clock.advanceMs(grown * 1000);
        serve(rig.server, 0, grown);
        auto same = start(polled.poll());
        VM_AWAIT(same);
        QCOMPARE(changed.size(), 0);

        // The clock stands still and `grown` is unchanged, so the signal expected below can only
        // come from the data of version 1.
        serve(rig.server, 1, grown);
        auto other = start(polled.poll());
        VM_AWAIT(other);
        QVERIFY(changed.size() >= 1);
    }

    // The kitchen's waits count on from the answer the tickets shown came with: a wait the platform
    // counted otherwise than the time passed is a change, and is shown.
    void kitchenWaitsThatDisagreeWithTheTimeAreAChange()
    {
        PollRig rig;
        serveKitchen(rig.server, 0, 0);
        KitchenController kitchen(rig.apis.get<KitchenApi>(), kOrg, rig.clock);
        auto first = start(kitchen.refresh());
        VM_AWAIT(first);
        rig.clock.advanceMs(40'000);
        // 120 + 40 = 160 seconds, in step with the 40 seconds the clock just moved.
        serveKitchen(rig.server, 0, 40);
        auto same = start(kitchen.refresh());
        VM_AWAIT(same);
        QCOMPARE(kitchen.waitOf(kitchen.tickets().first()), 160);

        // Set up only now, so that the signal of the first answer is not in the count.
        QSignalSpy changed(&kitchen, &KitchenController::changed);
        rig.clock.advanceMs(10'000);
        // After 10 more seconds the display would count 170, but the platform says 120 + 90 = 210.
        // The gap of 40 seconds is the change, and the platform's figure is the one shown.
        serveKitchen(rig.server, 0, 90);
        auto jumped = start(kitchen.refresh());
        VM_AWAIT(jumped);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(kitchen.waitOf(kitchen.tickets().first()), 210);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(UnchangedPollsTest)
#include "unchanged_polls_test.moc"
