/*
 * Runs followTableOrder over real kitchen, board, printing and order pad objects held in one
 * ObjectSet, with a fake server answering the platform's calls. The rig first lets the kitchen
 * read its mode from the tickets answer. A test row then hands over a TableOrderResult, and the
 * outcome is read from the requests the server recorded and from a counter that the order pad link
 * raises. The kitchen must have loaded before the follow-up runs, because the mode decides whether
 * a kitchen ticket is asked for.
 */
#include "tests/restaurant/counter/counter_rig.h"
#include "tests/restaurant/printing/print_queue/fake_printer.h"
#include "tests/restaurant/tables/board_fixtures.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/app/object_set.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/menu/state/order_pad_link.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"
#include "velmora_restaurant/printing/state/print_service.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/domain/table_order_result.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/state/table_order_follow_up.h"

#include <QJsonObject>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Full paths with the rig's "r1" filled in, used to count recorded requests; the handlers are
// registered with placeholders such as {org} instead.
const QString kTickets = QStringLiteral("/organizations/r1/kitchen/tickets");
const QString kBoard = QStringLiteral("/organizations/r1/table-orders/board");
const QString kKitchenTicket = QStringLiteral("/organizations/r1/receipts/orders/o9/kitchen-ticket");

// A restaurant's kitchen display, table board and printing over the fake platform, as a session
// holds them, with nothing polling by itself.
struct FollowUpRig : PlatformRig
{
    KitchenApi kitchenApi{client};
    TableOrdersApi tableOrdersApi{client, store};
    TicketDataApi ticketData{client};
    FakePrinter printer;
    PrintQueue queue{printer.printer()};
    ObjectSet controllers;
    QString kitchenMode;
    // How often the counter's open tabs were asked to be read again.
    int tabRefreshes{0};

    // The mode is stored before any handler can run, since the tickets handler reads it when a
    // request comes in.
    explicit FollowUpRig(const QString& mode) : PlatformRig(fastCounterTiming()), kitchenMode(mode)
    {
        signIn();
        server.on("GET", "/organizations/{org}/kitchen/tickets", [this](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"settings", QJsonObject{{"kitchenMode", kitchenMode}}}});
        });
        server.on("GET", "/organizations/{org}/table-orders/board", FakeResponse::json(boardJson({})));
        // A 404 is enough here: the tests look at whether the ticket was asked for and with which
        // query, not at what is printed.
        server.on("GET", "/organizations/{org}/receipts/orders/{order}/kitchen-ticket",
                  FakeResponse::error(404, "NOT_FOUND"));
        auto& kitchen =
            controllers.own(std::make_unique<KitchenController>(kitchenApi, QStringLiteral("r1"), Clock::system(), 1h));
        controllers.own(std::make_unique<TableBoardController>(tableOrdersApi, QStringLiteral("r1"), 1h));
        controllers.own(std::make_unique<PrintService>(ticketData, QStringLiteral("r1"), &queue,
                                                       PrintService::Sources{}, server.baseUrl()));
        // Takes the place of an open counter, so a call to refreshTabs shows up as a number.
        controllers.own(std::make_unique<OrderPadLink>()).refreshTabs = [this] { ++tabRefreshes; };
        kitchen.refreshLater();
        // Waits for the first tickets answer, so the mode is known and each test starts from
        // exactly one tickets request.
        QTRY_VERIFY(!kitchen.loading() && server.count("GET", kTickets) == 1);
    }
    // Disposes the controllers while the members their callbacks use, such as tabRefreshes, still
    // exist.
    ~FollowUpRig() { controllers.disposeAll(); }
};

} // namespace

class TableOrderFollowUpTest : public QObject
{
    Q_OBJECT

private slots:
    // A kitchen that works from paper gets the kitchen ticket of the order, or of only the round
    // added to an open tab; a kitchen display gets none. Either way the kitchen and the board
    // fetch their orders again, and the counter its open tabs.
    void printsForPaperKitchensAndRefreshes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<int>("tickets");
        QTest::addColumn<QString>("round");
        QTest::newRow("display, new order") << "KDS" << false << 0 << QString();
        QTest::newRow("paper, new order") << "PRINT_ONLY" << false << 1 << QString();
        QTest::newRow("paper, added round") << "PRINT_ONLY" << true << 1 << QStringLiteral("3");
    }
    void printsForPaperKitchensAndRefreshes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, joined);
        QFETCH(int, tickets);
        QFETCH(QString, round);
        FollowUpRig rig(mode);
        // Taken as a baseline because the rig does not wait for a set number of board requests.
        const int boards = rig.server.count("GET", kBoard);

        // A joined order carries round 3, a new one round 1.
        TableOrderResult result{QStringLiteral("o9"), joined ? 3 : 1, 41, QStringLiteral("12"), joined};
        followTableOrder(rig.controllers, result);

        // One request from the rig's start plus one from the follow-up.
        QTRY_COMPARE(rig.server.count("GET", kTickets), 2);
        QTRY_COMPARE(rig.server.count("GET", kBoard), boards + 1);
        QCOMPARE(rig.tabRefreshes, 1);
        QTRY_COMPARE(rig.server.requests("GET", kKitchenTicket).size(), tickets);
        // A new order's result does carry round 1, yet its ticket request has no round, so the
        // expected value is empty; the added round must ask for "3".
        if (tickets > 0)
            QCOMPARE(rig.server.requests("GET", kKitchenTicket).first().query.queryItemValue("round"), round);
    }
};

QTEST_MAIN(TableOrderFollowUpTest)
#include "table_order_follow_up_test.moc"
