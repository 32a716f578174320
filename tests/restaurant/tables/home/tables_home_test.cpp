/*
 * Opens the whole restaurant home over a fake server and checks what the table board brings to it:
 * the tables tab, the ready and pending banners, the alert tones and the restaurant name on the
 * tables page. The signed-in roles and the board answer are set before the home opens, since both
 * shape what it shows. The last test walks a waiter's order from the order page through the
 * options dialog to the sent notice, the kitchen ticket request and the refreshed board. Most
 * effects arrive through the event loop, so they are awaited, and absences are checked after
 * something that proves the board was handled.
 */
#include "tests/restaurant/menu/menu_fixtures.h"
#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/restaurant/tables/board_fixtures.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"
#include "velmora_restaurant/shell/ui/home_nav.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/state/table_order_controller.h"
#include "velmora_restaurant/tables/ui/table_order_page.h"
#include "velmora_restaurant/tables/ui/table_pending_bar.h"
#include "velmora_restaurant/tables/ui/table_ready_bar.h"
#include "velmora_restaurant/tables/ui/tables_entry.h"
#include "velmora_restaurant/tables/ui/tables_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Looks in the destinations the home offers at its present width, so the answer can change after a
// resize.
bool hasTab(const HomeScreen& home, HomeTab tab)
{
    return indexOf(home.destinations(), tab).has_value();
}

// A banner of the home that is up: it shows itself, in front of the home's banner strip or
// counted behind the one in front.
template <class W> W* raised(const QWidget* root)
{
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
    // when a parent is not shown. That lets a banner waiting behind another one count as raised.
    for (W* widget : root->findChildren<W*>()) {
        if (!widget->isHidden())
            return widget;
    }
    return nullptr;
}

// Searches the widgets of the whole application, because the page need not be a child of the home.
// A null result means that no such page exists any more, not merely that it is out of sight.
TableOrderPage* openOrderPage()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* page = qobject_cast<TableOrderPage*>(widget))
            return page;
    }
    return nullptr;
}

} // namespace

class TablesHomeTest : public QObject
{
    Q_OBJECT

private slots:
    // Loads the fonts once, before any test builds a screen.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // A board with one customer's order waiting and one ready: who gets the tables tab, the
    // banners and the tones.
    void rolesToTablesTabBannersAndTones_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("wideTab");
        QTest::addColumn<bool>("narrowTab");
        QTest::addColumn<bool>("pendingTone");

        // The wide home has the tab in every row, so the roles differ in the narrow tab and the
        // pending tone. An account without roles is expected to behave like an owner, and adding
        // CASHIER to WAITER takes away both the narrow tab and the tone.
        QTest::newRow("no roles") << QStringList{} << true << false << false;
        QTest::newRow("owner") << QStringList{"OWNER"} << true << false << false;
        QTest::newRow("cashier") << QStringList{"CASHIER"} << true << false << false;
        QTest::newRow("waiter") << QStringList{"WAITER"} << true << true << true;
        QTest::newRow("kitchen") << QStringList{"KITCHEN"} << true << true << true;
        QTest::newRow("waiter and cashier") << QStringList{"WAITER", "CASHIER"} << true << false << false;
    }

    void rolesToTablesTabBannersAndTones()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, wideTab);
        QFETCH(bool, narrowTab);
        QFETCH(bool, pendingTone);
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة", roles)});
        // One table holds both cases: order 7 is still PLACED and order 8 is READY, so a single
        // board answer can raise both banners.
        rig.server.on(
            "GET", "/organizations/{id}/table-orders/board",
            FakeResponse::json(boardJson({boardTableJson(
                "t1", "5", {boardOrderJson("p1", 7, "PLACED", 1), boardOrderJson("r1", 8, "READY")}, "OCCUPIED")})));
        // Wide enough for the wide layout; the test narrows the window at its end.
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QVERIFY(home.find<TableBoardController>());
        // The controller exists before its first answer, so the board itself is awaited before the
        // tab and the tones are read.
        QTRY_VERIFY(home.find<TableBoardController>()->board());
        QCOMPARE(hasTab(home, kTablesTab), wideTab);

        // The ready order rings for everyone; the waiting one only for those who cannot accept it
        // on the order board.
        const QList<AlertTone> played = rig.alerts.sound().played;
        QVERIFY(played.contains(AlertTone::driverArrived));
        QCOMPARE(played.contains(AlertTone::newOrder), pendingTone);

        // The ready banner is expected for all roles, so waiting for it first shows that the
        // banners have been updated. The pending banner can then be checked at once, even where it
        // must be absent.
        QTRY_VERIFY(raised<TableReadyBar>(&home));
        QCOMPARE(raised<TablePendingBar>(&home) != nullptr, pendingTone);
        if (pendingTone) {
            // Not over the tables tab itself.
            home.select(kTablesTab);
            QTRY_VERIFY(!raised<TablePendingBar>(&home));
            // Leaving the tables tab must bring the banner back: the order is still waiting and
            // was only hidden while its own tab was in front.
            home.select(kOrdersTab);
            QTRY_VERIFY(raised<TablePendingBar>(&home));
        }
        // The same session is narrowed, so the tab has to appear or vanish on a resize without
        // reopening the home.
        home.resize(900, 800);
        QTRY_COMPARE(hasTab(home, kTablesTab), narrowTab);
    }

    void aQuietBoardShowsNoBanners()
    {
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة", {"WAITER"})});
        // A table with no orders, so neither banner has anything to tell.
        rig.server.on("GET", "/organizations/{id}/table-orders/board",
                      FakeResponse::json(boardJson({boardTableJson("t1", "5")})));
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QTRY_VERIFY(home.find<TableBoardController>()->board());
        // Both banners are built even when there is nothing to show. Without this check the next
        // two would also pass if the banners were missing altogether.
        QVERIFY(home.findChild<TableReadyBar*>() && home.findChild<TablePendingBar*>());
        QVERIFY(!raised<TableReadyBar>(&home));
        QVERIFY(!raised<TablePendingBar>(&home));
    }

    // The tables page names the restaurant as the home does now: its stickers and PNG files follow
    // a language switch.
    void theTablesPageFollowsTheLanguage()
    {
        HomeRig rig(QStringLiteral("ar"));
        // The last argument is the name expected once the locale is French; the home starts in
        // Arabic and shows the first one.
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة", {}, "Restaurant Assala")});
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        home.select(kTablesTab);
        TablesPage* page = nullptr;
        // The assignment sits inside the awaited condition, so the search is repeated until the
        // page has been created.
        QTRY_VERIFY((page = home.findChild<TablesPage*>()));
        QCOMPARE(page->restaurantName(), QStringLiteral("مطعم الأصالة"));
        // The same page object is kept across the switch, so its name has to update in place.
        rig.locale.set(QStringLiteral("fr"));
        QTRY_COMPARE(page->restaurantName(), QStringLiteral("Restaurant Assala"));
    }

    // A DRIVER gets neither the board controller nor the tab, and no board request leaves the
    // home, so the platform is not asked for data this role has no screen for.
    void roleWithoutTheKitchenGetsNoBoard()
    {
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة", {"DRIVER"})});
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QVERIFY(!home.find<TableBoardController>());
        QVERIFY(!hasTab(home, kTablesTab));
        QCOMPARE(rig.server.count("GET", "/organizations/r-1/table-orders/board"), 0);
    }

    // A waiter's order that joined the table's open tab, in a print-only kitchen: the kitchen
    // ticket of the new round, the "added" confirmation and a fresh board.
    void joinedOrderInAPrintOnlyKitchenPrintsItsRound_data()
    {
        QTest::addColumn<bool>("joined");
        QTest::addColumn<bool>("printOnly");
        QTest::newRow("joined, print only") << true << true;
        QTest::newRow("new order, print only") << false << true;
        QTest::newRow("joined, kitchen screen") << true << false;
    }

    void joinedOrderInAPrintOnlyKitchenPrintsItsRound()
    {
        QFETCH(bool, joined);
        QFETCH(bool, printOnly);
        // The last notice is read through static calls shared by all rows, hence the reset before
        // each one.
        Notice::resetTestHooks();
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة", {"WAITER"})});
        // The last argument sets the print-only mode: here the kitchen's mode comes with the board
        // answer.
        rig.server.on("GET", "/organizations/{id}/table-orders/board",
                      FakeResponse::json(boardJson({boardTableJson("t12", "12")}, true, printOnly)));
        rig.server.on("GET", "/organizations/{id}/table-orders/menu",
                      FakeResponse::json(QJsonArray{menuItemJson("tea", "drinks", "شاي")}));
        rig.server.on("GET", "/organizations/{id}/table-orders/tables",
                      FakeResponse::json(QJsonArray{QJsonObject{{"label", "12"}, {"hasOpenTab", joined}}}));
        // The platform decides whether the order joined. A joined one comes back as round 3 and a
        // new one as round 1, and the confirmation and the ticket request are both expected to
        // follow this answer.
        rig.server.on("POST", "/organizations/{id}/table-orders",
                      FakeResponse::json(QJsonObject{{"orderId", "o9"},
                                                     {"number", 41},
                                                     {"tableLabel", "12"},
                                                     {"joined", joined},
                                                     {"round", joined ? 3 : 1}}));
        rig.server.on("GET", "/organizations/{id}/receipts/orders/{order}/kitchen-ticket",
                      FakeResponse::error(404, "NOT_FOUND"));
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QTRY_VERIFY(home.find<TableBoardController>()->board());
        // The board has already been fetched by now, so the later check asks for more than this
        // count rather than a fixed number.
        const int boardPolls = rig.server.count("GET", "/organizations/r-1/table-orders/board");

        openTableOrder(*home.context(), "12");
        TableOrderPage* page = nullptr;
        QTRY_VERIFY((page = openOrderPage()));
        // This reference belongs to the page, which closes after a successful send, so neither may
        // be used after send().
        TableOrderController& order = page->controller();
        QTRY_VERIFY(!order.loading());
        QCOMPARE(order.label(), QStringLiteral("12"));
        // The dish is picked with the counter's options sheet, which the counter's entry lends the tables.
        page->addItem(order.items().first());
        QDialog* options = nullptr;
        // The dialog opens through the event loop, and the line is added only after its confirm
        // button is clicked.
        QTRY_VERIFY((options = test::openDialog()));
        options->findChild<QAbstractButton*>("mod-confirm")->click();
        QTRY_COMPARE(order.lines().size(), 1);
        // Confirming without touching the options takes the first size.
        QCOMPARE(order.lines().first().size, order.items().first().sizes.first());
        order.send();

        // The notice is awaited first, as the sign that the platform's answer has been handled.
        QTRY_COMPARE(Notice::lastKey(), QStringLiteral("to-sent"));
        const QString expected = joined ? QStringLiteral("Items added to table 12’s open tab (#41)")
                                        : QStringLiteral("Order #41 sent to the kitchen · table 12");
        // The shown text may carry invisible direction marks around its parts, so they are taken
        // out before comparing with plain text.
        QCOMPARE(withoutMarks(Notice::lastText()), expected);
        QTRY_VERIFY(rig.server.count("GET", "/organizations/r-1/table-orders/board") > boardPolls);
        const QList<RecordedRequest> tickets =
            rig.server.requests("GET", "/organizations/r-1/receipts/orders/o9/kitchen-ticket");
        if (printOnly) {
            // Asked afresh instead of using the list above, which is a copy and would miss a
            // request that arrives later.
            QTRY_COMPARE(rig.server.requests("GET", "/organizations/r-1/receipts/orders/o9/kitchen-ticket").size(), 1);
            const RecordedRequest ticket =
                rig.server.requests("GET", "/organizations/r-1/receipts/orders/o9/kitchen-ticket").first();
            // For a new order the round is left out although the answer said 1; its ticket covers
            // the whole order.
            QCOMPARE(ticket.query.queryItemValue("round"), joined ? QStringLiteral("3") : QString());
        } else {
            QCOMPARE(tickets.size(), 0);
        }
        // A successful send also closes the page.
        QTRY_VERIFY(!openOrderPage());
    }
};

QTEST_MAIN(TablesHomeTest)
#include "tables_home_test.moc"
