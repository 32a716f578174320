/*
 * Drives the board of table orders, the two banners above it and the tables hub against a fake
 * platform, and checks what they draw and send. BoardScreen puts one controller behind the banners
 * and the board, and its server answers with whatever JSON its board member holds when the request
 * comes in. A test therefore sets board, calls poll, which waits for the refresh to end, and then
 * looks widgets up by object name, made of a key and a table label or order number. What the
 * widgets ask to open is gathered in opened.
 */
#include "tests/restaurant/counter/counter_rig.h"
#include "tests/restaurant/tables/board_fixtures.h"
#include "tests/support/hold_clock.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/withdrawn_veil.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/ui/board_table_card.h"
#include "velmora_restaurant/tables/ui/table_orders_board.h"
#include "velmora_restaurant/tables/ui/table_pending_bar.h"
#include "velmora_restaurant/tables/ui/table_ready_bar.h"
#include "velmora_restaurant/tables/ui/tables_hub_page.h"

#include <QCursor>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <qcoro/qcorosignal.h>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kBoard = QStringLiteral("/organizations/{org}/table-orders/board");

// Stays suspended until the gate next times out, then answers true. A test keeps an answer in
// flight by leaving the timer stopped and lets it through by starting it. The timer is held by
// pointer and must still exist when the coroutine waits on it.
QCoro::Task<bool> answerWhenOpened(QTimer* gate)
{
    co_await qCoro(gate, &QTimer::timeout);
    co_return true;
}

// The board of "r1" shown as the tables tab shows it, with the banners above it; the signed-in
// user is "u1".
struct BoardScreen : PlatformRig
{
    // The order of the members matters: they are destroyed from last to first, so the window and
    // the widgets in it go before the controller, the api and the locale they were given.
    ThemedScreen themed;
    TableOrdersApi api{client, store};
    QJsonObject board = boardJson({});
    TableBoardController controller{api, QStringLiteral("r1"), 1h};
    // What the callbacks were asked to open: the banners add "tables", the board adds the label of
    // the table, so a test can tell which of them was used.
    QStringList opened;
    std::unique_ptr<QWidget> window;
    TableReadyBar* ready{nullptr};
    TablePendingBar* pending{nullptr};
    TableOrdersBoard* view{nullptr};

    // The first flag allows marking orders ready, the second handling the waiter and bill calls;
    // both are on unless a test says otherwise.
    explicit BoardScreen(const QString& language = QStringLiteral("en"), TableOrdersBoard::Flags flags = {true, true},
                         VmBrightness brightness = VmBrightness::light)
        : PlatformRig(fastCounterTiming()), themed(language, brightness)
    {
        // The pointer rests off the window, wherever a test before left it: a board under it holds.
        QCursor::setPos(-100, -100);
        signIn();
        store.writeProfile({{"id", "u1"}});
        // Reads the member at each request, not once here, so changing board between two polls is
        // enough to change the next answer. The lambda holds this, so the screen must stay where
        // it was built.
        server.on("GET", kBoard, [this](const RecordedRequest&) { return FakeResponse::json(board); });
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        ready = new TableReadyBar(
            controller, &themed.locale, [this] { opened << "tables"; }, window.get());
        pending = new TablePendingBar(
            controller, &themed.locale, [this] { opened << "tables"; }, window.get());
        view = new TableOrdersBoard(
            controller, &themed.locale, flags, [this](const QString& label) { opened << label; }, window.get());
        column->addWidget(ready);
        column->addWidget(pending);
        // The board alone has a stretch, so it takes the height the banners leave and gives it
        // back when one of them appears.
        column->addWidget(view, 1);
        window->resize(1366, 768);
        window->show();
    }

    // Runs one refresh and turns the event loop until it has ended, for ten seconds at most. On a
    // timeout the macro marks the test as failed but returns from this helper only, so the test
    // goes on with its next line.
    void poll()
    {
        auto done = start(controller.refresh());
        QTRY_VERIFY_WITH_TIMEOUT(done->done, 10000);
    }

    // The text without its direction marks.
    QString text(const QString& key) const { return withoutMarks(textIn(window.get(), key)); }
    bool shown(const QString& key) const { return visibleIn(window.get(), key); }
    QPushButton* button(const QString& key) const { return find<QPushButton>(window.get(), key); }
};

// A dining room at lunch: a ready customer's order, a customer's order waiting, a bill asked for
// with nothing running, a waiter called at a seated table, and a free table.
QJsonObject lunch(bool printOnly = false)
{
    // Tests replace entries by position, such as tables[4] for table 5, so the order of this list
    // must stay as it is. The numbers after the order ids are what the widget names end in, as in
    // "tb-origin-101", and the one after the order's status is its age in minutes.
    return boardJson({boardTableJson("t1", "1", {boardOrderJson("o1", 101, "READY")}, "OCCUPIED"),
                      boardTableJson("t2", "2", {boardOrderJson("o2", 102, "PLACED", 3)}),
                      boardTableJson("t3", "3", {}, "BILL_REQUESTED"),
                      boardTableJson("t4", "4", {boardOrderJson("o4", 104, "ACCEPTED", 6, "u2")}, "OCCUPIED", true),
                      boardTableJson("t5", "5")},
                     true, printOnly);
}

} // namespace

class TableBoardScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    // Notice is read through static members, which outlive each BoardScreen, so its hooks are
    // reset before every test.
    void init() { Notice::resetTestHooks(); }

    void cardsShowTheirTablesState()
    {
        BoardScreen screen;
        screen.board = lunch();
        screen.poll();
        // The order outranks the status that was sent: table 1 comes as OCCUPIED and reads "Ready"
        // because of its order. Table 3 comes as BILL_REQUESTED and reads "Occupied", with the
        // bill as a mark of its own.
        QCOMPARE(screen.text("tb-state-1"), QStringLiteral("Ready"));
        QCOMPARE(screen.text("tb-state-2"), QStringLiteral("Awaiting acceptance"));
        QCOMPARE(screen.text("tb-state-3"), QStringLiteral("Occupied"));
        QCOMPARE(screen.text("tb-state-4"), QStringLiteral("Occupied"));
        QCOMPARE(screen.text("tb-state-5"), QStringLiteral("Free"));
        QVERIFY(screen.shown("tb-bill-3"));
        QVERIFY(!screen.shown("tb-waiter-3"));
        QVERIFY(screen.shown("tb-waiter-4"));
        QCOMPARE(screen.text("tb-origin-101"), QStringLiteral("Customer order from table 1"));
        QCOMPARE(screen.text("tb-origin-104"), QStringLiteral("Order from table 4, placed by: Samir"));
        QCOMPARE(screen.text("tb-since-102"), QStringLiteral("3 min ago"));
        // Without accept and reject answers the board offers neither.
        QVERIFY(!screen.shown("tb-accept-102"));
        QVERIFY(screen.shown("tb-none") == false);
        QVERIFY(screen.shown("tb-tap"));

        // The header opens the table's order.
        QTest::mouseClick(find<QWidget>(screen.window.get(), "tb-open-3"), Qt::LeftButton);
        // The callback gets the label "3", not the id "t3".
        QCOMPARE(screen.opened, QStringList{"3"});
    }

    // A QR order comes to table 4 while the pointer rests on its card: the card does not grow and
    // the row below stays where it was, the new order counted on the card (a table with nothing
    // shown says so rather than "no orders"); an order and a call that go stay, faded and inert.
    // Once the hand has rested the board shows them as they are.
    void aHeldBoardKeepsItsRowsInPlace()
    {
        // Declared before the screen, so it is in place while the board is built and is destroyed
        // after it.
        HoldClock hand;
        BoardScreen screen;
        screen.board = lunch();
        screen.poll();
        QWidget* window = screen.window.get();
        // Positions are compared below, so the window must be on screen and its layouts at rest
        // before the first measurement.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        settleLayouts(window);
        QWidget* four = screen.view->card("4");
        QWidget* five = screen.view->card("5");
        // A condition of the test itself: card 5 must stand in a lower row than card 4, or a
        // growing card 4 could not push it down and the check would prove nothing.
        QVERIFY(four && five && five->y() > four->y());
        // Taken in window coordinates, so a shift of any parent between the card and the window
        // would show as well.
        const QPoint fiveAt = five->mapTo(window, QPoint());
        const int fourHeight = four->height();
        QTest::mouseMove(window, four->mapTo(window, QPoint(20, 20)));

        QJsonObject board = lunch();
        // This is a copy of the array; the changes reach the server's answer only once it is put
        // back into the object below.
        QJsonArray tables = board["tables"].toArray();
        // Three changes in one poll: table 2 loses order 102, table 3 loses its bill call and
        // gains order 103, and table 4 gains order 109 beside 104.
        tables[1] = boardTableJson("t2", "2");
        tables[2] = boardTableJson("t3", "3", {boardOrderJson("o3", 103, "PLACED")}, "OCCUPIED");
        tables[3] = boardTableJson(
            "t4", "4", {boardOrderJson("o4", 104, "ACCEPTED", 6, "u2"), boardOrderJson("o9", 109, "PLACED")},
            "OCCUPIED", true);
        board["tables"] = tables;
        screen.board = board;
        screen.poll();
        // Layout requests are posted events. Delivering them now makes any growth happen before
        // the measurements, so that an unchanged height is not merely a layout that has yet to
        // run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        settleLayouts(window);
        QVERIFY(!screen.shown("tb-order-109"));
        QCOMPARE(screen.text("tb-waiting-4"), QStringLiteral("+1 waiting"));
        QCOMPARE(four->height(), fourHeight);
        QCOMPARE(five->mapTo(window, QPoint()), fiveAt);
        // An order that has gone must still be visible and lie under the veil: it keeps its room,
        // so nothing moves up.
        QVERIFY(screen.shown("tb-order-102") && WithdrawnVeil::isWithdrawn(find<QWidget>(window, "tb-order-102")));
        QVERIFY(screen.shown("tb-bill-3") && WithdrawnVeil::isWithdrawn(find<QWidget>(window, "tb-bill-3")));
        QVERIFY(!screen.shown("tb-order-103"));

        // Ends the hold without another poll: the board has to show the state it already received.
        hand.letTheHandRest();
        QTRY_VERIFY(screen.shown("tb-order-109"));
        QVERIFY(!screen.shown("tb-waiting-4"));
        QVERIFY(!screen.shown("tb-order-102") && !screen.shown("tb-bill-3"));
        QVERIFY(screen.shown("tb-order-103"));
        settleLayouts(window);
        // Card 5 now does move down. This proves that the new order makes card 4 taller, and so
        // that the hold was what kept the row in place above.
        QVERIFY(five->mapTo(window, QPoint()).y() > fiveAt.y());
    }

    // A reserved table is reserved on the board as on the tables page, in the page's word. A
    // waiter's order whose author has no name leaves its origin out rather than "placed by:" alone.
    void aReservedTableAndAnOrderWithoutItsAuthor()
    {
        BoardScreen screen(QStringLiteral("fr"));
        QJsonObject unnamed = boardOrderJson("o7", 107, "ACCEPTED", 2, "u2");
        // A default QJsonValue is null, so the order still comes from staff but names nobody.
        // Order 108 at the same table keeps its author, which shows that only the nameless origin
        // is left out.
        unnamed["origin"] = QJsonObject{{"kind", "STAFF"}, {"staffName", QJsonValue()}};
        screen.board = boardJson(
            {boardTableJson("t6", "6", {}, "RESERVED"),
             boardTableJson("t7", "7", {unnamed, boardOrderJson("o8", 108, "ACCEPTED", 1, "u3")}, "OCCUPIED")});
        screen.poll();
        QCOMPARE(screen.text("tb-state-6"), QStringLiteral("Réservée"));
        QCOMPARE(screen.text("tb-state-7"), QStringLiteral("Occupée"));
        QVERIFY(screen.shown("tb-order-107"));
        QVERIFY(!screen.shown("tb-origin-107"));
        QCOMPARE(screen.text("tb-origin-108"), QStringLiteral("Commande de la table 7, saisie par : Samir"));
    }

    // An order's line reads in the screen's order, its count first, whatever the script of its note:
    // in Arabic the count is at the right of each line, also when a Latin note ends it, where the
    // line once read "Sauce à part — كرنتيكة × 1" from the right, the note first and the count last.
    void anOrderLineReadsCountFirst_data() { addLineNoteRows(); }
    void anOrderLineReadsCountFirst()
    {
        QFETCH(QString, code);
        QFETCH(QString, note);
        BoardScreen screen(code);
        QJsonObject order = boardOrderJson("o9", 109, "ACCEPTED", 1);
        QJsonObject line{{"quantity", 3}, {"name", QJsonObject{{"ar", "كرنتيكة"}, {"fr", "Karantika"}}}};
        if (!note.isEmpty())
            line.insert("note", note);
        // Replaces the lines of the fixture, so the card holds a single line and the search for
        // its label below can only mean this one.
        order["lines"] = QJsonArray{line};
        screen.board = boardJson({boardTableJson("t9", "9", {order}, "OCCUPIED")});
        screen.poll();
        QLabel* shown = nullptr;
        // The label has no name of its own, so it is found by the multiplication sign that stands
        // beside the count.
        for (QLabel* label : find<QWidget>(screen.window.get(), "tb-order-109")->findChildren<QLabel*>()) {
            if (label->text().contains(QChar(0x00D7)))
                shown = label;
        }
        QVERIFY(shown);
        // Read as the screen reads, from its start: the count, the item, then its note.
        QString read = withoutMarks(readText(drawnTexts(shown), code == u"ar"));
        // Blanks are dropped so that spacing between the drawn runs does not matter; a French line
        // then starts "3×Karantika".
        read.remove(u' ');
        const QString name = code == u"ar" ? QStringLiteral("كرنتيكة") : QStringLiteral("Karantika");
        QVERIFY2(read.startsWith(QStringLiteral("3×")), qPrintable(read));
        // An empty note gives no words and the loop does nothing. A word that is missing gives the
        // index -1, which is below that of the name, so a lost note fails here as well.
        for (const QString& word : note.split(u' ', Qt::SkipEmptyParts))
            QVERIFY2(read.indexOf(word) > read.indexOf(name), qPrintable(read));
    }

    void gotItEndsTheReadyAlert()
    {
        BoardScreen screen;
        screen.board = lunch();
        screen.poll();
        QVERIFY(screen.ready->isVisible());
        QCOMPARE(screen.text("tb-ready-bar"), QStringLiteral("Table 1 is ready"));
        // QPointer turns null when its button is deleted, so the check after the click shows
        // whether the button outlived its own handler. Deleting it at once would leave that
        // handler running in a destroyed object.
        QPointer<QPushButton> gotIt = screen.button("tb-ack-101");
        gotIt->click();
        // The card is drawn again while the button still handles its click: the old content goes later.
        QVERIFY(gotIt);
        QTRY_COMPARE(screen.text("tb-state-1"), QStringLiteral("Occupied"));
        QVERIFY(!screen.shown("tb-ack-101"));
        // Table 1 had the only order that was ready, so with it acknowledged the banner has
        // nothing left to say.
        QVERIFY(!screen.ready->isVisible());
    }

    // Who may do what on the cards: the kitchen marks staff orders ready in print-only kitchens,
    // the dining room handles the calls.
    void actionsFollowTheUser_data()
    {
        QTest::addColumn<bool>("mayMarkReady");
        QTest::addColumn<bool>("mayHandle");
        QTest::addColumn<bool>("printOnly");
        QTest::addColumn<bool>("readyButton");
        QTest::newRow("kitchen, print only") << true << false << true << true;
        QTest::newRow("kitchen, kitchen screen") << true << false << false << false;
        QTest::newRow("waiter, print only") << false << true << true << false;
    }

    void actionsFollowTheUser()
    {
        QFETCH(bool, mayMarkReady);
        QFETCH(bool, mayHandle);
        QFETCH(bool, printOnly);
        QFETCH(bool, readyButton);
        BoardScreen screen(QStringLiteral("en"), {mayMarkReady, mayHandle});
        screen.board = lunch(printOnly);
        screen.poll();
        QCOMPARE(screen.shown("tb-ready-104"), readyButton);
        // Never on a customer's order.
        QVERIFY(!screen.shown("tb-ready-101"));
        // The call itself is shown whatever the rights are; only the button that answers it
        // follows mayHandle.
        QVERIFY(screen.shown("tb-waiter-4"));
        QCOMPARE(screen.shown("tb-handle-waiter-4"), mayHandle);
        QCOMPARE(screen.shown("tb-handle-bill-3"), mayHandle);
    }

    void aRequestInFlightDisablesOnlyItsButtonAndAFailureSays()
    {
        BoardScreen screen;
        screen.board = lunch();
        // One table with both a bill and a waiter call, so its card carries two buttons and the
        // test can tell them apart.
        screen.board["tables"] = QJsonArray{boardTableJson("t3", "3", {}, "BILL_REQUESTED", true)};
        screen.poll();
        const QString handle = QStringLiteral("/organizations/{org}/dine-in/tables/{table}/requests/handle");
        // The held requests wait in pending until the test answers them, which leaves time to look
        // at the buttons while one is on its way.
        screen.server.holdAll("POST", handle);
        screen.button("tb-handle-waiter-3")->click();
        QTRY_COMPARE(screen.server.pending().size(), 1);
        QTRY_VERIFY(!screen.button("tb-handle-waiter-3")->isEnabled());
        // The lock is per call and not per table: while the waiter call is being handled, the bill
        // at the same table can still be.
        QVERIFY(screen.button("tb-handle-bill-3")->isEnabled());
        // The refusal must both tell the user and release the button, otherwise the call could not
        // be tried again.
        screen.server.pending().first()->respond(FakeResponse::error(409, "CONFLICT"));
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Could not do that, try again"));
        QTRY_VERIFY(screen.button("tb-handle-waiter-3")->isEnabled());
    }

    void anAcceptanceInFlightDisablesThatOrderOnly()
    {
        BoardScreen screen;
        QTimer gate;
        // Both answers have to be set before accept and reject buttons appear at all; without them
        // the board offers neither. The timer is not running yet, so an acceptance stays in
        // flight.
        screen.controller.setAcceptAction([&](QString, int) { return answerWhenOpened(&gate); });
        screen.controller.setRejectAction([&](QString, RejectChoice) { return answerWhenOpened(&gate); });
        screen.board = boardJson({boardTableJson(
            "t1", "1", {boardOrderJson("a", 201, "PLACED", 1), boardOrderJson("b", 202, "PLACED", 2)})});
        screen.poll();
        QVERIFY(screen.button("tb-accept-201")->isEnabled());
        // Starts the acceptance on the controller, not by a click, so the buttons must follow the
        // controller's state and not only their own tap.
        auto accepting = start(screen.controller.accept("a", 10));
        QTRY_VERIFY(!screen.button("tb-accept-201")->isEnabled());
        QVERIFY(!screen.button("tb-reject-201")->isEnabled());
        QVERIFY(screen.button("tb-accept-202")->isEnabled());
        // An interval of zero fires on the next turn of the event loop, which lets the waiting
        // answer through.
        gate.start(0);
        QTRY_VERIFY(accepting->done);
        // The fake board still has order 201 as PLACED, so once the answer is in, its buttons are
        // offered again.
        QTRY_VERIFY(screen.button("tb-accept-201")->isEnabled());
    }

    void pendingBannerNamesTheLongestWait()
    {
        BoardScreen screen;
        // The longest wait stands in the middle, so taking the first or the last entry would fail.
        // That table has the id "t2" and the label "7": the banner has to use the label, and "+2"
        // counts the other two.
        screen.board = boardJson({boardTableJson("t1", "1", {boardOrderJson("a", 301, "PLACED", 1)}),
                                  boardTableJson("t2", "7", {boardOrderJson("b", 302, "PLACED", 3)}),
                                  boardTableJson("t3", "9", {boardOrderJson("c", 303, "PLACED", 0)})});
        QVERIFY(!screen.pending->isVisible());
        screen.poll();
        QVERIFY(screen.pending->isVisible());
        QCOMPARE(screen.text("tb-pending-bar"), QStringLiteral("Table 7 has been waiting 3 min (+2)"));
        screen.button("tb-pending-open")->click();
        QCOMPARE(screen.opened, QStringList{"tables"});
        // Withdrawing the permission hides the banner at once, although the orders are still
        // waiting and no poll has run.
        screen.pending->setAllowed(false);
        QVERIFY(!screen.pending->isVisible());
    }

    void firstLoadFailureOffersARetry()
    {
        BoardScreen screen;
        // Takes the place of the handler set by the constructor, so the very first load fails and
        // there is no earlier board to keep showing.
        screen.server.on("GET", kBoard, FakeResponse::error(500, "BOOM"));
        screen.poll();
        QVERIFY(screen.shown("tb-failed"));
        QCOMPARE(screen.text("tb-failed"), QStringLiteral("Could not load tables"));
        screen.server.on("GET", kBoard, FakeResponse::json(boardJson({})));
        screen.button("tb-retry")->click();
        // The retry gets a board without tables, which must read as an empty room and no longer as
        // a failure.
        QTRY_VERIFY(screen.shown("tb-none"));
        QVERIFY(!screen.shown("tb-failed"));
    }

    void aPollRedrawsOnlyTheTableThatChanged()
    {
        BoardScreen screen;
        screen.board = lunch();
        screen.poll();
        BoardTableCard* one = screen.view->card("1");
        // The addresses of the widgets are kept as evidence: after a poll the same pointer means
        // the content was left alone, and another one that it was built again.
        QWidget* oneContent = one->findChild<QWidget*>("tb-order-101");
        QWidget* fiveHeader = screen.view->card("5")->findChild<QWidget*>("tb-open-5");
        QJsonArray tables = screen.board.value("tables").toArray();
        tables[4] = boardTableJson("t5", "5", {boardOrderJson("o5", 105, "ACCEPTED")}, "OCCUPIED");
        screen.board["tables"] = tables;
        screen.poll();
        QCOMPARE(screen.view->card("1"), one);
        QCOMPARE(one->findChild<QWidget*>("tb-order-101"), oneContent);
        QVERIFY(screen.view->card("5")->findChild<QWidget*>("tb-open-5") != fiveHeader);
        QCOMPARE(screen.text("tb-state-5"), QStringLiteral("Occupied"));
        // A table gone from the board leaves it.
        tables.removeAt(0);
        // The local array still has the change to table 5, so the only difference in this poll is
        // the missing first table.
        screen.board["tables"] = tables;
        screen.poll();
        QVERIFY(!screen.view->card("1"));
    }

    // A big room shows the cards of its first tables at once and the others on the next turns of
    // the event loop, in the board's order.
    void aBigRoomShowsItsFirstCardsAtOnce()
    {
        BoardScreen screen;
        constexpr int kTables = 30;
        QJsonArray tables;
        for (int i = 1; i <= kTables; ++i)
            tables.append(boardTableJson(QStringLiteral("t%1").arg(i), QString::number(i)));
        screen.board = boardJson(tables);
        // The value -1 means not counted yet, so only the first change is recorded and later ones
        // leave it alone.
        qsizetype atOnce = -1;
        // Qt calls slots in the order they were connected. This one comes after anything the board
        // connected while it was built, so it counts the cards the board has made in that same
        // turn.
        QObject::connect(&screen.controller, &TableBoardController::changed, screen.view, [&] {
            if (atOnce < 0)
                atOnce = screen.view->findChildren<BoardTableCard*>().size();
        });
        screen.poll();
        // The test says something only while kTables is larger than cardsPerTurn; otherwise the
        // whole room would fit into the first turn.
        QCOMPARE(atOnce, qsizetype(TableOrdersBoard::cardsPerTurn));
        QTRY_COMPARE(screen.view->findChildren<BoardTableCard*>().size(), qsizetype(kTables));
        int previousTop = -1;
        for (int i = 1; i <= kTables; ++i) {
            BoardTableCard* card = screen.view->card(QString::number(i));
            QVERIFY(card);
            // One number for the reading order, the row first and then the place in it: a card at
            // x 300, y 200 gives 2000300. It works while x stays below 10000; from right to left x
            // counts negative, so the rightmost card comes first.
            const int top =
                card->y() * 10000 + (screen.view->layoutDirection() == Qt::RightToLeft ? -card->x() : card->x());
            QVERIFY2(top > previousTop, qPrintable(QString::number(i)));
            previousTop = top;
        }
    }

    // A desktop has no pull to refresh: F5 reads the board again.
    void f5RefreshesTheBoard()
    {
        BoardScreen screen;
        screen.board = lunch();
        screen.poll();
        // Key events for shortcuts need an active window, so the test waits for it before pressing
        // F5.
        screen.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.window.get()));
        // Counted under the real path with "r1", whereas the handler was registered under the
        // pattern with {org}. The count is taken after the poll, so that request is not mistaken
        // for the one F5 sends.
        const int before = screen.server.count("GET", "/organizations/r1/table-orders/board");
        QTest::keyClick(screen.window.get(), Qt::Key_F5);
        QTRY_COMPARE(screen.server.count("GET", "/organizations/r1/table-orders/board"), before + 1);
    }

    void hubHasTwoTabsOnlyWithAManagementPage()
    {
        ThemedScreen themed(QStringLiteral("fr"));
        PlatformRig rig(fastCounterTiming());
        TableOrdersApi api(rig.client);
        TableBoardController controller(api, "r1", 1h);
        // A null management page leaves one view to show, so no row of tabs is made.
        TablesHubPage alone(controller, nullptr, &themed.locale, {}, {});
        QVERIFY(!alone.findChild<QWidget*>("tables-hub-tabs"));
        auto* manage = new QLabel("manage");
        TablesHubPage hub(controller, manage, &themed.locale, {}, {});
        QSignalSpy chosen(&hub, &TablesHubPage::manageSelected);
        hub.show();
        QCOMPARE(textIn(&hub, "tables-tab-orders"), QStringLiteral("Commandes de tables"));
        QCOMPARE(textIn(&hub, "tables-tab-manage"), QStringLiteral("Gestion des tables"));
        // The orders are in front when the hub opens; the management page comes up only after its
        // tab is clicked, and the signal is sent once for it.
        QVERIFY(hub.board()->isVisible());
        find<QPushButton>(&hub, "tables-tab-manage")->click();
        QVERIFY(manage->isVisible());
        QCOMPARE(chosen.count(), 1);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        BoardScreen screen(code, {true, true}, brightness);
        QTimer gate;
        // The actions are set only so that the accept and reject buttons are in the picture.
        // Nothing presses them and the gate is never started.
        screen.controller.setAcceptAction([&](QString, int) { return answerWhenOpened(&gate); });
        screen.controller.setRejectAction([&](QString, RejectChoice) { return answerWhenOpened(&gate); });
        // A print-only kitchen adds the button for marking a staff order ready, so the picture
        // shows more of the card.
        screen.board = lunch(true);
        screen.poll();
        QVERIFY(screen.ready->isVisible());
        QVERIFY(screen.pending->isVisible());
        // The row's tag is part of the file name, so each language and brightness gets its own
        // pictures; the second one is taken in a narrower window.
        QVERIFY(saveScreen(screen.window.get(), QStringLiteral("table_board_%1").arg(QTest::currentDataTag())));
        screen.window->resize(900, 700);
        QVERIFY(saveScreen(screen.window.get(), QStringLiteral("table_board_900_%1").arg(QTest::currentDataTag())));
    }
};

// Widgets need a QApplication, which this macro makes before the tests run.
QTEST_MAIN(TableBoardScreensTest)
#include "table_board_screens_test.moc"
