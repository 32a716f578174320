#include "tests/restaurant/kitchen/kitchen_rig.h"
#include "tests/restaurant/printing/print_queue/fake_printer.h"
#include "tests/restaurant/printing/tickets/ticket_data.h"
#include "tests/restaurant/shell/session/fast_home_services.h"
#include "tests/support/async_test.h"
#include "tests/support/due_timers.h"
#include "tests/support/loop_second.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/platform_rig.h"
#include "tests/support/quiet_alert_platform.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/counter_entry.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"
#include "velmora_restaurant/loyalty/ui/loyalty_entry.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/history_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/data/printed_kitchen_tickets.h"
#include "velmora_restaurant/printing/state/print_service.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/data/tables_api.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/tables_entry.h"
#include "velmora_restaurant/team/state/reviews_controller.h"
#include "velmora_restaurant/team/state/staff_controller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
const QString kOrders = QStringLiteral("/organizations/{id}/orders");
const QString kBeat = QStringLiteral("/organizations/{id}/heartbeat");

ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {5ms};
    return timing;
}

QJsonObject restaurantJson(const QString& id, const QStringList& roles = {})
{
    return {{"id", id},
            {"displayName", "مطعم " + id},
            {"kind", "RESTAURANT"},
            {"status", "ACTIVE"},
            {"myRoles", QJsonArray::fromStringList(roles)}};
}

QJsonObject orderJson(const QString& id, const QString& status)
{
    return {{"id", id},
            {"number", "10" + id.right(1)},
            {"type", "PICKUP"},
            {"status", status},
            {"totalMinor", 250000},
            {"placedAt", kNow.addSecs(-20).toString(Qt::ISODate)},
            {"respondBy", kNow.addSecs(280).toString(Qt::ISODate)}};
}

QJsonObject beatJson(const QDateTime& serverTime)
{
    return {{"serverTime", serverTime.toString(Qt::ISODateWithMs)}, {"heartbeatSeconds", 5}};
}

// The session of a signed-in user against the fake platform: the user's restaurants, their live
// orders, the heartbeat and the shop, with short periods, a manual clock and a printer that only
// writes a log.
struct SessionRig : PlatformRig
{
    MemoryPreferences prefs;
    LocaleController locale{QStringLiteral("en")};
    HomeApis apis{client, store};
    QuietAlertPlatform alerts;
    ManualClock clock{kNow};
    FakePrinter printer;
    QTemporaryDir posQueues;
    std::unique_ptr<RestaurantSession> session;
    QString kitchenMode = QStringLiteral("KDS");
    // How long the loads for other tabs wait for a first page that no home here paints.
    std::chrono::milliseconds firstPageWait{0};
    QJsonArray kitchenTickets;

    SessionRig() : PlatformRig(fastTiming())
    {
        signIn();
        server.on("GET", "/organizations/{id}/kitchen/tickets", [this](const RecordedRequest&) {
            return FakeResponse::json(
                QJsonObject{{"settings", QJsonObject{{"kitchenMode", kitchenMode}}}, {"tickets", kitchenTickets}});
        });
        server.on("GET", "/organizations/mine", FakeResponse::json(QJsonArray{restaurantJson("r-1")}));
        server.on("GET", kOrders, FakeResponse::json(QJsonArray{}));
        server.on("GET", "/organizations/{id}/menu", FakeResponse::json(QJsonObject{{"categories", QJsonArray{}}}));
        server.on("POST", kBeat, FakeResponse::json(beatJson(kNow)));
        server.on("GET", "/organizations/{id}/operations", FakeResponse::json(QJsonObject{{"acceptingOrders", true}}));
        server.on("GET", "/organizations/{id}/today", FakeResponse::json(QJsonObject{{"ordersCount", 3}}));
    }

    // The session goes first; the requests it left on their way land before the client goes.
    ~SessionRig()
    {
        session.reset();
        settle();
    }

    void settle()
    {
        const bool landed = waitUntilIdle(client, 5000);
        Q_UNUSED(landed);
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    RestaurantSession& open()
    {
        apis.set.own(std::make_unique<CounterPeriods>(CounterPeriods{{30ms, 30ms}}));
        apis.set.own(std::make_unique<KitchenPeriods>(KitchenPeriods{30ms}));
        apis.set.own(std::make_unique<TablesPeriods>(TablesPeriods{40ms, std::chrono::seconds(5)}));
        HomeServices services = fastHomeServices(apis.set, alerts.platform(), prefs, clock, {40ms, 120ms});
        services.dataFolder = posQueues.path();
        services.timing.firstPageWait = firstPageWait;
        session = std::make_unique<RestaurantSession>(services, locale, QString(), printer.printOn(), homeFeatures());
        return *session;
    }

    // Waits until the requests under way now have been answered and handled, and the board has
    // polled twice more: what was started before has landed by then. A running session polls every
    // few milliseconds here, so its client is never idle for settle().
    void landStarted()
    {
        drainPostedEvents();
        const StartedRequests started = startedRequests(client);
        const int from = polls();
        [&] { QTRY_VERIFY(haveLanded(started) && polls() >= from + 2); }();
    }

    int polls() const { return server.count("GET", "/organizations/r-1/orders"); }
    int kitchenPolls() const { return server.count("GET", "/organizations/r-1/kitchen/tickets"); }
    int kitchenTicketsFetched(const QString& orderId) const
    {
        return server.count("GET", "/organizations/r-1/receipts/orders/" + orderId + "/kitchen-ticket");
    }
    // Lets the kitchen display poll `count` more times.
    void kitchenPollsMore(int count)
    {
        const int from = kitchenPolls();
        [&] { QTRY_VERIFY(kitchenPolls() >= from + count); }();
    }
};

QStringList paths(const QList<RecordedRequest>& requests)
{
    QStringList result;
    for (const RecordedRequest& request : requests)
        result << request.path;
    return result;
}

} // namespace

class RestaurantSessionTest : public QObject
{
    Q_OBJECT

private slots:
    // The controllers made at start exist at once, the shop unstarted; the restaurant-known step
    // runs once, whatever the roles, however often the orders change.
    void controllersComeInOrder_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("counter");
        QTest::addColumn<bool>("reviews");
        QTest::newRow("no roles") << QStringList{} << true << true;
        QTest::newRow("owner") << QStringList{"OWNER"} << true << true;
        QTest::newRow("manager") << QStringList{"MANAGER"} << true << true;
        QTest::newRow("cashier") << QStringList{"CASHIER"} << true << false;
        QTest::newRow("waiter") << QStringList{"WAITER"} << false << false;
        QTest::newRow("kitchen") << QStringList{"KITCHEN"} << false << false;
    }
    void controllersComeInOrder()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, counter);
        QFETCH(bool, reviews);
        SessionRig rig;
        rig.server.on("GET", "/organizations/mine", FakeResponse::json(QJsonArray{restaurantJson("r-1", roles)}));
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
        RestaurantSession& session = rig.open();
        QSignalSpy known(&session, &RestaurantSession::restaurantKnown);
        QVERIFY(!session.isRestaurantKnown());
        QVERIFY(session.shop() && !session.shop()->restaurantId());
        QVERIFY(!session.connection().isStarted());
        QVERIFY(!session.find<HistoryController>() && !session.find<PrintService>() && !session.find<PrintQueue>() &&
                !session.find<MenuListController>() && !session.find<PosController>() &&
                !session.find<ReportsController>());
        // The test-run marker keeps the update check off.
        QVERIFY(!session.updates());

        QTRY_VERIFY(session.isRestaurantKnown());
        QTRY_VERIFY(rig.polls() >= 3);
        QCOMPARE(known.size(), 1);
        QCOMPARE(session.find<HistoryController>()->orgId(), QStringLiteral("r-1"));
        // The sales report, for every role; it loads when its tab is selected.
        QCOMPARE(session.find<ReportsController>()->restaurantId(), QStringLiteral("r-1"));
        // The menu list is made for the restaurant, and loads only when a screen asks.
        QCOMPARE(session.find<MenuListController>()->restaurantId(), QStringLiteral("r-1"));
        QVERIFY(session.find<PrintService>() && session.find<PrintService>()->queue() == session.find<PrintQueue>());
        QCOMPARE(session.find<PrintService>()->restaurantId(), QStringLiteral("r-1"));
        QCOMPARE(session.shop()->restaurantId(), std::optional<QString>("r-1"));
        QCOMPARE(session.connection().restaurantId(), QStringLiteral("r-1"));
        // The counter, for those who sell, polls its open tabs once started.
        QCOMPARE(session.find<PosController>() != nullptr, counter);
        if (counter) {
            QCOMPARE(session.find<PosController>()->restaurantId(), QStringLiteral("r-1"));
            QTRY_VERIFY(rig.server.count("GET", "/organizations/r-1/pos/orders") >= 3);
        }
        // Everyone may switch to another member by PIN; the reviews are for those who manage.
        QCOMPARE(session.find<StaffController>()->restaurantId(), QStringLiteral("r-1"));
        QCOMPARE(session.find<ReviewsController>() != nullptr, reviews);
        // Every role works with the kitchen display, which polls at once.
        QCOMPARE(session.find<KitchenController>()->restaurantId(), QStringLiteral("r-1"));
        QTRY_VERIFY(rig.server.count("GET", "/organizations/r-1/kitchen/tickets") >= 2);

        // The restaurants first; the heartbeat once the restaurant is known; the shop after the
        // first orders.
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/operations"), 1);
        const QStringList sent = paths(rig.server.requests());
        QVERIFY(!sent.contains("/organizations/r-1/menu/manage"));
        QCOMPARE(sent.first(), QStringLiteral("/organizations/mine"));
        QCOMPARE(sent.count("/organizations/mine"), 1);
        QVERIFY(sent.indexOf("/organizations/r-1/heartbeat") > 0);
        QVERIFY(sent.indexOf("/organizations/r-1/orders") < sent.indexOf("/organizations/r-1/operations"));

        // The alert controller hears of the new order.
        QTRY_COMPARE(rig.alerts.notifier().shown.size(), 1);
        QVERIFY(session.alerts().isRinging());
    }

    // Started on a flaky line, the home reaches its restaurant by itself: the polls go on through
    // failed reads of the user's restaurants, and the first good answer runs the restaurant-known
    // step, the counter (which replays its waiting sales) with it.
    void aFlakyStartReachesTheRestaurantByItself()
    {
        SessionRig rig;
        // Four polls fail, each after two requests (the client tries a read twice).
        QList<FakeResponse> answers(8, FakeResponse::error(502, "HTTP_502"));
        answers.append(FakeResponse::json(QJsonArray{restaurantJson("r-1")}));
        rig.server.onSequence("GET", "/organizations/mine", answers);
        RestaurantSession& session = rig.open();
        QTRY_VERIFY_WITH_TIMEOUT(session.isRestaurantKnown(), 10000);
        QCOMPARE(rig.server.count("GET", "/organizations/mine"), 9);
        QVERIFY(session.find<PosController>());
        QTRY_VERIFY(rig.polls() >= 1);
        // The failed reads' error goes with the first good poll.
        QTRY_COMPARE(session.orders().error(), OrdersError::none);
    }

    // Each poll counts towards the connection state: two failed ones go offline and play the
    // connection-lost tone once; a good one comes back. Order timing follows the server's clock.
    // A captive portal or a filtering proxy answers 200 with its own page: no order can arrive
    // through it, so it is an outage like a server that is down.
    void connectionFollowsThePolls_data()
    {
        QTest::addColumn<FakeResponse>("failing");
        QTest::addColumn<bool>("beatsToo");
        QTest::newRow("server down") << FakeResponse::error(503, "DOWN") << false;
        QTest::newRow("captive portal") << FakeResponse::raw(200, "<html><body><form>Wi-Fi login</form></body></html>",
                                                             "text/html")
                                        << true;
    }
    void connectionFollowsThePolls()
    {
        QFETCH(FakeResponse, failing);
        QFETCH(bool, beatsToo);
        SessionRig rig;
        rig.server.on("POST", kBeat, FakeResponse::json(beatJson(kNow.addSecs(3600))));
        RestaurantSession& session = rig.open();
        QCOMPARE(session.orders().clock().now(), kNow);
        QTRY_COMPARE(session.orders().clock().now(), kNow.addSecs(3600));

        if (beatsToo)
            rig.server.on("POST", kBeat, failing);
        else // only the polls count from here
            rig.server.holdAll("POST", kBeat);
        rig.server.on("GET", kOrders, failing);
        QTRY_VERIFY(!session.connection().online());
        QVERIFY(session.shop() && !session.shop()->online());
        const int failed = rig.polls();
        QTRY_VERIFY(rig.polls() >= failed + 2);
        // From the third failed poll on, the board says why too.
        QTRY_COMPARE(session.orders().error(), OrdersError::load);
        QCOMPARE(rig.alerts.sound().played.count(AlertTone::connectionLost), 1);
        QVERIFY(!session.connection().online());

        rig.server.on("POST", kBeat, FakeResponse::json(beatJson(kNow.addSecs(3600))));
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{}));
        QTRY_VERIFY(session.connection().online());
        QVERIFY(session.shop()->online());
        QTRY_COMPARE(session.orders().error(), OrdersError::none);
    }

    // The shop's timed refreshes land on the seconds of the event loop's clock, where the screens'
    // tick lands, whatever the server clock says: a heartbeat that moves the server's time into
    // another part of the second leaves them there.
    void shopRefreshesOnTheLoopSecond()
    {
        SessionRig rig;
        rig.clock.advanceMs(300);
        rig.server.on("POST", kBeat, FakeResponse::json(beatJson(kNow.addMSecs(3600250))).after(300));
        RestaurantSession& session = rig.open();
        QTRY_VERIFY(session.shop()->refreshDueInMs() > 0);
        QTRY_VERIFY(session.connection().offset() != 0ms);
        QVERIFY2(landsOnLoopSecond(session.shop()->refreshDueInMs()),
                 qPrintable(QString::number(session.shop()->refreshDueInMs())));
    }

    // The receipt of an accepted order prints by itself only while automatic printing is on and the
    // order is still on the board.
    // A print-only kitchen gets the order's kitchen ticket first, whatever the receipt settings.
    void acceptPrintsTheReceipt_data()
    {
        QTest::addColumn<bool>("autoPrint");
        QTest::addColumn<QString>("afterAccept");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("kitchenMode");
        QTest::newRow("on") << true << "ACCEPTED" << true << "KDS";
        QTest::newRow("off") << false << "ACCEPTED" << false << "KDS";
        QTest::newRow("order gone from the board") << true << "COMPLETED" << false << "KDS";
        QTest::newRow("print-only kitchen") << true << "ACCEPTED" << true << "PRINT_ONLY";
        QTest::newRow("print-only kitchen without receipts") << false << "ACCEPTED" << false << "PRINT_ONLY";
    }
    void acceptPrintsTheReceipt()
    {
        QFETCH(bool, autoPrint);
        QFETCH(QString, afterAccept);
        QFETCH(bool, printed);
        QFETCH(QString, kitchenMode);
        const QString kitchenTicket = QStringLiteral("/organizations/r-1/receipts/orders/o-1/kitchen-ticket");
        const QString receipt = QStringLiteral("/organizations/r-1/receipts/orders/o-1");
        // The platform's board (it outlives the rig, whose requests may still land): the accept
        // moves the order on.
        QJsonObject order = orderJson("o-1", "PLACED");
        SessionRig rig;
        rig.prefs.setValue("receipt_auto_print", autoPrint);
        rig.server.on("GET", kOrders,
                      [&order](const RecordedRequest&) { return FakeResponse::json(QJsonArray{order}); });
        rig.server.on("POST", "/orders/{id}/accept", [&order, afterAccept](const RecordedRequest&) {
            order = orderJson("o-1", afterAccept);
            return FakeResponse::json(order);
        });
        rig.server.on("GET", "/organizations/{id}/receipts/orders/{order}", FakeResponse::json(saleReceiptData()));
        QJsonObject oneCopy = kitchenTicketData();
        oneCopy["copies"] = 1;
        rig.server.on("GET", "/organizations/{id}/receipts/orders/{order}/kitchen-ticket", FakeResponse::json(oneCopy));
        rig.kitchenMode = kitchenMode;
        RestaurantSession& session = rig.open();
        QTRY_VERIFY(session.isRestaurantKnown());
        QTRY_COMPARE(session.orders().active().size(), 1);
        QTRY_VERIFY(session.find<KitchenController>() && !session.find<KitchenController>()->loading());

        auto accepting = start(session.orders().accept("o-1", 15));
        VM_AWAIT(accepting);
        QVERIFY(*accepting->value);
        const int kitchenTickets = kitchenMode == u"PRINT_ONLY" ? 1 : 0;
        if (printed) {
            QTRY_COMPARE(rig.server.count("GET", receipt), 1);
            QTRY_COMPARE(rig.printer.log.size(), 1 + kitchenTickets);
            QCOMPARE(rig.server.count("GET", kitchenTicket), kitchenTickets);
            const QStringList sent = paths(rig.server.requests());
            QVERIFY(sent.indexOf(kitchenTicket) < sent.indexOf(receipt));
        } else {
            QTRY_COMPARE(rig.server.count("GET", kitchenTicket), kitchenTickets);
            // Nothing else is asked for or printed: what the accept started has landed by now.
            rig.landStarted();
            QCOMPARE(rig.server.count("GET", receipt), 0);
            QCOMPARE(rig.server.count("GET", kitchenTicket), kitchenTickets);
            QTRY_COMPARE(rig.printer.log.size(), kitchenTickets);
        }
    }

    // Every order that reaches a print-only kitchen prints once on this computer, however it was
    // accepted: while the program was closed, by the platform, or here (its accept prints it).
    void aPrintOnlyKitchenPrintsEveryTicketOnce()
    {
        SessionRig rig;
        QJsonObject oneCopy = kitchenTicketData();
        oneCopy["copies"] = 1;
        rig.server.on("GET", "/organizations/{id}/receipts/orders/{order}/kitchen-ticket", FakeResponse::json(oneCopy));
        rig.kitchenMode = QStringLiteral("PRINT_ONLY");
        // This computer printed kitchen tickets before; k-1 reached the kitchen while it was closed.
        {
            PrintedKitchenTickets before(&rig.prefs, rig.clock);
            QVERIFY(before.takeForPrinting("k-0"));
        }
        rig.kitchenTickets = {freshTicket("k-0", 1), freshTicket("k-1", 2)};
        rig.open();
        QTRY_COMPARE(rig.kitchenTicketsFetched("k-1"), 1);
        // The platform accepts k-2 by itself.
        rig.kitchenTickets.append(freshTicket("k-2", 3));
        QTRY_COMPARE(rig.kitchenTicketsFetched("k-2"), 1);
        // This computer accepts k-3: its accept prints it, the kitchen display does not again.
        rig.session->find<PrintService>()->printKitchenLater("k-3");
        QTRY_COMPARE(rig.kitchenTicketsFetched("k-3"), 1);
        rig.kitchenTickets.append(freshTicket("k-3", 4));
        rig.kitchenPollsMore(3);
        for (const QString id : {"k-1", "k-2", "k-3"})
            QCOMPARE(rig.kitchenTicketsFetched(id), 1);
        QCOMPARE(rig.kitchenTicketsFetched("k-0"), 0);
        QTRY_COMPARE(rig.printer.log.size(), 3);

        // After a restart nothing prints again.
        rig.session.reset();
        rig.settle();
        rig.open();
        rig.kitchenPollsMore(3);
        for (const QString id : {"k-1", "k-2", "k-3"})
            QCOMPARE(rig.kitchenTicketsFetched(id), 1);
    }

    // A kitchen display prints new tickets only when its automatic printing is on; a computer that
    // never printed one starts from the tickets already there.
    void aKitchenDisplayPrintsNewTicketsWhenAsked()
    {
        SessionRig rig;
        rig.server.on("GET", "/organizations/{id}/receipts/orders/{order}/kitchen-ticket",
                      FakeResponse::json(kitchenTicketData()));
        rig.kitchenTickets = {freshTicket("k-1", 1)};
        rig.open();
        rig.kitchenPollsMore(2);
        rig.kitchenTickets.append(freshTicket("k-2", 2));
        rig.kitchenPollsMore(2);
        rig.session->find<PosPrintPrefs>()->setKdsAutoPrint(true);
        rig.kitchenTickets.append(freshTicket("k-3", 3));
        QTRY_COMPARE(rig.kitchenTicketsFetched("k-3"), 1);
        rig.kitchenPollsMore(2);
        QCOMPARE(rig.kitchenTicketsFetched("k-1"), 0);
        QCOMPARE(rig.kitchenTicketsFetched("k-2"), 0);
        QCOMPARE(rig.kitchenTicketsFetched("k-3"), 1);
    }

    // A new kitchen ticket rings at the chosen volume, once, unless its order rang here as a new
    // order already.
    void newKitchenTicketsRingAsTheAlertSettingsSay()
    {
        SessionRig rig;
        rig.prefs.setValue(AlertPrefs::volumeKey, 0.4);
        rig.alerts.memory().markNotified("o-1");
        rig.open();
        rig.kitchenPollsMore(2);
        QCOMPARE(rig.alerts.sound().played.count(AlertTone::newOrder), 0);
        // An order that rang as a new order on this computer, then one accepted elsewhere.
        rig.kitchenTickets = {freshTicket("o-1", 1)};
        rig.kitchenPollsMore(2);
        QCOMPARE(rig.alerts.sound().played.count(AlertTone::newOrder), 0);
        rig.kitchenTickets.append(freshTicket("k-2", 2));
        QTRY_COMPARE(rig.alerts.sound().played.count(AlertTone::newOrder), 1);
        QCOMPARE(rig.alerts.sound().volumes.last(), 0.4);
        rig.kitchenPollsMore(2);
        QCOMPARE(rig.alerts.sound().played.count(AlertTone::newOrder), 1);
    }

    // A payment that could not be sent waits in the file of this restaurant and this user, and the
    // counter of the next session replays it.
    void counterOperationsWaitForTheirRestaurantAndUser()
    {
        QString key;
        {
            SessionRig rig;
            rig.store.writeProfile({{"id", "u-7"}, {"phone", "0555"}});
            rig.server.on("POST", "/organizations/{id}/pos/orders/{order}/pay", FakeResponse::closeMidway());
            RestaurantSession& session = rig.open();
            QTRY_VERIFY(session.find<PosController>() && !session.find<PosController>()->loading());
            PosOrder order;
            order.id = QStringLiteral("o-1");
            auto paying = start(session.find<PosController>()->pay(order, QJsonArray{QJsonObject{{"method", "CASH"}}}));
            VM_AWAIT(paying);
            QCOMPARE(session.find<PosController>()->queue().size(), 1);
            key = session.find<PosController>()->queue().first().opKey;
            ManualClock clock;
            const QString path = PosQueueFileStore::pathFor(rig.posQueues.path(), "r-1", "u-7");
            QCOMPARE(PosQueueFileStore(path, clock).load().first().opKey, key);
            QVERIFY(
                PosQueueFileStore(PosQueueFileStore::pathFor(rig.posQueues.path(), "r-1", ""), clock).load().isEmpty());

            // The next session of the same user and restaurant sends it.
            rig.session.reset();
            rig.settle();
            rig.server.on("POST", "/organizations/{id}/pos/orders/{order}/pay",
                          FakeResponse::json(QJsonObject{{"id", "o-1"}}));
            RestaurantSession& next = rig.open();
            QTRY_VERIFY(next.find<PosController>() && next.find<PosController>()->queue().isEmpty());
            const QList<RecordedRequest> posts = rig.server.requests("POST", "/organizations/r-1/pos/orders/o-1/pay");
            // Replayed meanwhile by the first counter too, always with the same key.
            QVERIFY(posts.size() >= 2);
            for (const RecordedRequest& post : posts)
                QCOMPARE(post.object().value("opKey").toString(), key);
        }
    }

    // The counter's tiles follow the menu: an item changed on the menu tab or the board's sold-out
    // sheet, or the counter tab shown again, loads the counter menu again.
    void theCounterMenuFollowsChangesOfTheMenu()
    {
        SessionRig rig;
        const QString counterMenu = QStringLiteral("/organizations/r-1/pos/menu");
        QJsonObject item{{"id", "tea"},
                         {"category", "drinks"},
                         {"name", QJsonObject{{"ar", "شاي"}}},
                         {"sizes", QJsonArray{QJsonObject{{"id", "tea-s"}, {"priceMinor", 100}}}},
                         {"active", true},
                         {"soldOut", false}};
        rig.server.on("GET", "/organizations/{id}/pos/menu", FakeResponse::json(QJsonArray{item}));
        item.insert("soldOut", true);
        rig.server.on("POST", "/organizations/{id}/menu/items/{item}/sold-out", FakeResponse::json(item));
        RestaurantSession& session = rig.open();
        QTRY_VERIFY(session.find<PosController>() && !session.find<PosController>()->loading());
        const int loads = rig.server.count("GET", counterMenu);
        auto selling = start(session.find<MenuListController>()->setSoldOut(MenuItem::fromJson(item), true));
        VM_AWAIT(selling);
        QVERIFY(*selling->value);
        QTRY_COMPARE(rig.server.count("GET", counterMenu), loads + 1);
        counterFeature().tabs.first().refresh(session.controllers());
        QTRY_COMPARE(rig.server.count("GET", counterMenu), loads + 2);
    }

    // The first loads of what only other tabs show (the till, the invitations and points, the
    // tables) wait for the home's first page; the board's, the kitchen's and the stock's do not. They
    // go once the page is on screen, or at the latest after a bound, and never once the session ended.
    void loadsForOtherTabsWaitForTheFirstPage_data()
    {
        QTest::addColumn<QString>("release");
        QTest::newRow("first page shown") << "shown";
        QTest::newRow("bound reached") << "bound";
        QTest::newRow("session ended first") << "ended";
    }
    void loadsForOtherTabsWaitForTheFirstPage()
    {
        QFETCH(QString, release);
        const QStringList held{"/organizations/r-1/pos/menu", "/organizations/r-1/invite", "/organizations/r-1/points",
                               "/organizations/r-1/dine-in/tables"};
        const auto sent = [](const SessionRig& rig, const QStringList& paths) {
            int count = 0;
            for (const QString& path : paths)
                count += rig.server.count("GET", path) > 0 ? 1 : 0;
            return count;
        };
        SessionRig rig;
        rig.server.on("GET", "/organizations/mine", FakeResponse::json(QJsonArray{restaurantJson("r-1", {"OWNER"})}));
        rig.firstPageWait = release == "bound" ? 300ms : std::chrono::milliseconds(std::chrono::hours(1));
        RestaurantSession& session = rig.open();
        QTRY_VERIFY(session.isRestaurantKnown());
        rig.landStarted();
        // Their controllers are there (the tabs show), their loads not yet out.
        QVERIFY(session.find<PosController>() && session.find<InviteController>() && session.find<PointsController>() &&
                session.find<TablesController>());
        QCOMPARE(sent(rig, held), 0);
        QVERIFY(rig.kitchenPolls() >= 1);
        if (release == "shown") {
            session.firstPageShown();
            QTRY_COMPARE(sent(rig, held), held.size());
            QTRY_VERIFY(!session.find<PosController>()->loading());
        } else if (release == "bound") {
            QTRY_COMPARE(sent(rig, held), held.size());
        } else {
            session.dispose();
            session.firstPageShown();
            rig.settle();
            QCOMPARE(sent(rig, held), 0);
        }
    }

    // The dine-in tables are for those who manage the restaurant: polled from the restaurant-known
    // step until the session is disposed.
    void tablesAreForThoseWhoManage_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("tables");
        QTest::newRow("no roles") << QStringList{} << true;
        QTest::newRow("manager") << QStringList{"MANAGER"} << true;
        QTest::newRow("cashier") << QStringList{"CASHIER"} << false;
        QTest::newRow("waiter") << QStringList{"WAITER"} << false;
    }
    void tablesAreForThoseWhoManage()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, tables);
        SessionRig rig;
        rig.server.on("GET", "/organizations/mine", FakeResponse::json(QJsonArray{restaurantJson("r-1", roles)}));
        rig.server.on("GET", "/organizations/{id}/dine-in/tables",
                      FakeResponse::json(QJsonObject{{"tables", QJsonArray{}}}));
        RestaurantSession& session = rig.open();
        QVERIFY(!session.find<TablesController>());
        QTRY_VERIFY(session.isRestaurantKnown());
        QCOMPARE(session.find<TablesController>() != nullptr, tables);
        if (!tables)
            return;
        QCOMPARE(session.find<TablesController>()->restaurantId(), QStringLiteral("r-1"));
        QTRY_VERIFY(rig.server.count("GET", "/organizations/r-1/dine-in/tables") >= 3);
        session.dispose();
        QVERIFY(session.find<TablesController>()->isDisposed());
        rig.settle();
        const int polls = rig.server.count("GET", "/organizations/r-1/dine-in/tables");
        // A poll still armed (every 40 ms here) would have fired and landed by now.
        QVERIFY(letDueTimersFire(120ms));
        rig.settle();
        QCOMPARE(rig.server.count("GET", "/organizations/r-1/dine-in/tables"), polls);
    }

    // Once disposed nothing of the session polls, beats, rings or prints, also for an accept that
    // was on its way; destroying it afterwards sends nothing either. Until then the invitations are
    // refreshed every period with no page of theirs anywhere.
    void disposeStopsEverything()
    {
        SessionRig rig;
        rig.prefs.setValue("receipt_auto_print", true);
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
        rig.server.holdAll("POST", "/orders/{id}/accept");
        rig.server.on("GET", "/organizations/{id}/receipts/orders/{order}", FakeResponse::json(saleReceiptData()));
        rig.apis.set.own(std::make_unique<InvitePeriods>(InvitePeriods{40ms}));
        rig.server.on("GET", "/organizations/{id}/invite",
                      FakeResponse::json(QJsonObject{{"code", "AB12CD"},
                                                     {"url", "https://velmora.app/i/AB12CD"},
                                                     {"displayUrl", "velmora.app/i/AB12CD"},
                                                     {"welcomeDefaults", QJsonObject{{"en", "Welcome"}}}}));
        rig.server.on("GET", "/organizations/{id}/invite/stats",
                      FakeResponse::json(QJsonObject{{"scanned", 3}, {"registered", 2}, {"ordered", 1}}));
        RestaurantSession& session = rig.open();
        QTRY_VERIFY(session.isRestaurantKnown());
        QTRY_VERIFY(session.alerts().isRinging());
        QTRY_VERIFY(rig.server.count("POST", "/organizations/r-1/heartbeat") >= 2);
        QTRY_VERIFY(rig.server.count("GET", "/organizations/r-1/invite/stats") >= 3);
        auto accepting = start(session.orders().accept("o-1", 15));
        QTRY_COMPARE(rig.server.pending().size(), 1);

        session.dispose();
        QVERIFY(session.orders().isDisposed());
        QVERIFY(session.alerts().isDisposed() && !session.alerts().isRinging());
        QVERIFY(session.connection().isDisposed());
        QVERIFY(session.shop()->disposed());
        QVERIFY(session.find<HistoryController>()->isDisposed());
        QVERIFY(session.find<MenuListController>()->disposed());
        QVERIFY(session.find<PosController>()->isDisposed());
        QVERIFY(session.find<KitchenController>()->isDisposed());
        QVERIFY(session.find<StockController>()->isDisposed());
        QVERIFY(session.find<InviteController>()->isDisposed() && !session.find<InviteController>()->isTimerActive());
        // The plan goes with the others: no load and no lock report reaches it any more.
        QVERIFY(session.find<PlanController>() && session.find<PlanController>()->disposed());
        QVERIFY(!session.find<PrintService>() && !session.find<PrintQueue>());
        rig.server.pending().first()->respond(FakeResponse::json(orderJson("o-1", "ACCEPTED")));
        VM_AWAIT(accepting);
        // Requests already on their way may still land; count from when they have.
        rig.settle();
        rig.server.clearLog();
        const qsizetype played = rig.alerts.sound().played.size();
        // Nothing is sent, played or printed: every poll, beat and ring of the session is 120 ms
        // apart at most here, so one still armed would have fired by now.
        QVERIFY(letDueTimersFire(250ms));
        rig.session.reset();
        rig.settle();
        QVERIFY2(rig.server.requests().isEmpty(), qPrintable(paths(rig.server.requests()).join(' ')));
        QCOMPARE(rig.alerts.sound().played.size(), played);
        QVERIFY(rig.printer.log.isEmpty());
    }

    // A restaurant or staff switch or signing out tears the session down while a kitchen ticket's
    // first copy prints: its second copy and the job behind it still print, on the printer chosen
    // then, and the queue goes once done.
    void jobsAcceptedStillPrintAfterTheSession()
    {
        SessionRig rig;
        RestaurantSession& session = rig.open();
        QTRY_VERIFY(session.isRestaurantKnown());
        session.orders().receiptPrefs().setPrinter(QStringLiteral("Kitchen"));
        QPointer<PrintQueue> queue = session.find<PrintQueue>();
        rig.printer.hold = true;
        queue->add(PrintJob{QStringLiteral("ticket"), 2});
        queue->add(PrintJob{QStringLiteral("receipt"), 1});
        QTRY_COMPARE(rig.printer.waiting, 1);

        rig.session.reset();
        rig.settle();
        QVERIFY(queue);
        rig.printer.hold = false;
        rig.printer.release();
        QTRY_VERIFY_WITH_TIMEOUT(!queue, 10000);
        QCOMPARE(rig.printer.log, (QStringList{"print ticket", "print ticket", "print receipt"}));
        QCOMPARE(rig.printer.printers, (QStringList{"Kitchen", "Kitchen", "Kitchen"}));
    }
};

QTEST_GUILESS_MAIN(RestaurantSessionTest)
#include "restaurant_session_test.moc"
