#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/hold_clock.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_plans/ui/plan_notice_bar.h"
#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/shell/ui/home_banners.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/home_nav.h"
#include "velmora_restaurant/shell/ui/offline_banner.h"
#include "velmora_restaurant/shop/ui/location_notice_bar.h"
#include "velmora_restaurant/stock/ui/stock_entry.h"
#include "velmora_restaurant/team/ui/staff_page.h"
#include "velmora_restaurant/team/ui/team_entry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace home_layout {

// The part of `widget` a user sees in `root`: its rectangle cut by each of its parents'.
QRect shownRect(const QWidget* widget, const QWidget* root)
{
    QRect shown(widget->mapTo(root, QPoint()), widget->size());
    for (const QWidget* at = widget->parentWidget(); at && at != root; at = at->parentWidget())
        shown &= QRect(at->mapTo(root, QPoint()), at->size());
    return shown;
}

// Scrolls every scrolling area shown in `root` to its end; true once all of them were there
// already (what scrolls in view may lay out more).
bool allScrolledToTheEnd(QWidget* root)
{
    bool there = true;
    for (QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
        QScrollBar* bar = area->verticalScrollBar();
        if (!area->isVisible() || bar->value() == bar->maximum())
            continue;
        bar->setValue(bar->maximum());
        there = false;
    }
    return there;
}

// The buttons of the page area that the floating navigation covers, in part or whole.
QStringList buttonsUnderTheBar(HomeScreen& home)
{
    const QRect bar = home.findChild<FloatingNav*>()->geometry();
    QStringList covered;
    for (const QAbstractButton* button : home.findChild<QWidget*>("home-scroll")->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        const QRect shown = shownRect(button, &home);
        if (!shown.isEmpty() && shown.intersects(bar))
            covered << (button->objectName().isEmpty() ? button->text() : button->objectName());
    }
    return covered;
}

// Where the page area starts, in the home.
int pageTop(const HomeScreen& home)
{
    return home.findChild<QWidget*>("home-scroll")->mapTo(&home, QPoint()).y();
}

QJsonObject ticketJson(int number)
{
    return {
        {"orderId", QStringLiteral("k-%1").arg(number)},
        {"number", number},
        {"column", "NEW"},
        {"lines", QJsonArray{QJsonObject{{"id", number}, {"name", QJsonObject{{"en", "Couscous"}}}, {"quantity", 2}}}}};
}

// A heartbeat that fails while `down` holds, and the poll of `orders` with it: the home goes
// offline.
void failWhile(HomeRig& rig, const bool& down, const QJsonArray& orders)
{
    rig.server.on("POST", "/organizations/{id}/heartbeat", [&down](const RecordedRequest&) {
        return down ? FakeResponse::error(503, "DOWN")
                    : FakeResponse::json(
                          QJsonObject{{"serverTime", kHomeNow.toString(Qt::ISODate)}, {"heartbeatSeconds", 1}});
    });
    rig.server.on("GET", "/organizations/{id}/orders", [&down, &orders](const RecordedRequest&) {
        return down ? FakeResponse::error(503, "DOWN") : FakeResponse::json(orders);
    });
}

// A paid plan that locks in three weeks: its notice shows over the pages.
void planLockingSoon(HomeRig& rig)
{
    const QString lockAt = kHomeNow.addDays(21).toString(Qt::ISODate);
    rig.server.on("GET", "/organizations/{id}/plan",
                  FakeResponse::json(QJsonObject{{"enabled", true},
                                                 {"applies", true},
                                                 {"plan", "PAID"},
                                                 {"featuresOpen", true},
                                                 {"openUntil", lockAt},
                                                 {"paidUntil", lockAt}}));
}

} // namespace home_layout

using namespace home_layout;

class HomeLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // Below 1180 pixels the navigation floats over the foot of the window: whatever page shows,
    // once everything in it is scrolled to its end, no button of the page lies under the bar, the
    // last ones of pages that scroll inside themselves (the board, the kitchen) and those that float
    // at a page's foot (Staff's "Add staff member") included.
    void pagesEndAboveTheFloatingBar_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<HomeTab>("tab");
        QTest::addColumn<QString>("last");
        QTest::newRow("board") << "OWNER" << kOrdersTab << "";
        QTest::newRow("kitchen") << "CASHIER" << kKitchenTab << "ticket-done-9";
        // The materials' rows are painted by their list, whose end shows above the bar.
        QTest::newRow("stock") << "OWNER" << kStockTab << "materials-list";
        QTest::newRow("staff") << "OWNER" << kStaffTab << StaffPage::addKey;
    }
    void pagesEndAboveTheFloatingBar()
    {
        QFETCH(QString, role);
        QFETCH(HomeTab, tab);
        QFETCH(QString, last);
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("Dar El Bahdja"), {role})});
        rig.setOrders(demoOrderPoll(kHomeNow, 16, 7));
        QJsonArray tickets;
        for (int number = 1; number <= 9; ++number)
            tickets.append(ticketJson(number));
        rig.server.on(
            "GET", "/organizations/{id}/kitchen/tickets",
            FakeResponse::json(QJsonObject{{"settings", QJsonObject{{"kitchenMode", "KDS"}}}, {"tickets", tickets}}));
        QJsonArray materials;
        for (int i = 0; i < 12; ++i)
            materials.append(QJsonObject{{"id", QStringLiteral("m-%1").arg(i)},
                                         {"name", QStringLiteral("Flour %1").arg(i)},
                                         {"unit", "g"},
                                         {"onHand", 5000}});
        rig.server.on("GET", "/organizations/{id}/stock/materials",
                      FakeResponse::json(QJsonObject{{"items", materials}, {"canManage", true}, {"canOps", true}}));
        QJsonArray staff;
        for (int i = 0; i < 10; ++i)
            staff.append(QJsonObject{{"userId", QStringLiteral("u-%1").arg(i)},
                                     {"phone", QStringLiteral("+21377010%1").arg(i, 4, 10, QLatin1Char('0'))},
                                     {"fullName", QStringLiteral("Employee %1").arg(i)},
                                     {"role", "WAITER"}});
        rig.server.on("GET", "/organizations/{id}/staff", FakeResponse::json(staff));
        HomeScreen& home = rig.open({900, 700});
        QVERIFY(rig.known());
        QVERIFY(home.findChild<FloatingNav*>()->isVisible());
        home.select(tab);
        QTRY_VERIFY(!home.rebuildPending());
        // Pages that make what scrolls into view make more as it comes.
        QTRY_VERIFY(allScrolledToTheEnd(&home) && (last.isEmpty() || visibleIn(&home, last)) &&
                    allScrolledToTheEnd(&home));
        if (!last.isEmpty())
            QVERIFY(!shownRect(home.findChild<QWidget*>(last), &home).isEmpty());
        QVERIFY(saveScreen(&home, QStringLiteral("home_page_end_%1").arg(QTest::currentDataTag())));
        const QStringList covered = buttonsUnderTheBar(home);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(", ")));
    }

    // A notice on a narrow window sits above the floating navigation, as the pages end above it,
    // leaving every tab of the bar in reach; on a wide window it goes back to the window's foot.
    void noticesSitAboveTheFloatingBar()
    {
        HomeRig rig;
        HomeScreen& home = rig.open({900, 700});
        QVERIFY(rig.known());
        const auto* bar = home.findChild<FloatingNav*>();
        QVERIFY(bar->isVisible());
        Notice::show(&home, QStringLiteral("Could not open the printable page."), QStringLiteral("print-failed"));
        const QWidget* window = home.window();
        const auto* notice = window->findChild<QWidget*>(QStringLiteral("print-failed"));
        QVERIFY(notice && notice->isVisible());
        const QRect barArea(bar->mapTo(window, QPoint(0, 0)), bar->size());
        QVERIFY2(notice->geometry().bottom() < barArea.top(),
                 qPrintable(
                     QStringLiteral("notice to %1, bar from %2").arg(notice->geometry().bottom()).arg(barArea.top())));

        home.resize(1366, 768);
        QTRY_VERIFY(!bar->isVisible());
        QTRY_COMPARE(window->height() - notice->geometry().bottom() - 1, 16);
    }

    // The banners that are up take the room of one: the newest shows, with a chip counting the
    // others that brings each in front in turn, its own actions within reach; the strip never
    // takes more than a quarter of the home.
    void bannersStackIntoOneStrip()
    {
        ThemedHomeRig rig(QStringLiteral("en"), VmBrightness::light);
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("Dar El Bahdja"), {"OWNER"})});
        planLockingSoon(rig);
        // Not on the map yet, a new order ringing and a delivery asking for the restaurant's driver.
        rig.server.on("GET", "/organizations/{org}/delivery-settings", FakeResponse::json(QJsonObject{}));
        rig.setOrders({orderJson("o-1", "4101", "PLACED"), ownDeliveryAskJson("o-2", "4102")});
        HomeScreen& home = rig.open({1366, 768});
        QVERIFY(rig.known());
        home.select(kKitchenTab);
        auto* banners = home.findChild<HomeBanners*>();
        QTRY_COMPARE(banners->behind(), 3);
        QTRY_VERIFY(!home.rebuildPending());
        QWidget* column = banners->parentWidget();
        auto* next = banners->findChild<QAbstractButton*>("banners-next");
        QTRY_VERIFY(next->isVisible());
        QVERIFY2(next->text().contains(QStringLiteral("\u2066\u200E+3\u2069")), qPrintable(next->text()));
        QCOMPARE(next->toolTip(), QStringLiteral("Other alerts: \u20663\u2069. Show the next one"));
        QVERIFY(saveScreen(&home, QStringLiteral("home_banners_stacked")));

        // The chip is pressed with the pointer, which then holds the strip: what it brings in front
        // shows whole all the same.
        const auto pressNext = [&home, next] {
            const QPoint at = next->mapTo(&home, next->rect().center());
            QTest::mouseMove(&home, at);
            QTest::mouseClick(home.windowHandle(), Qt::LeftButton, {}, at);
        };
        // Each strip in turn, with what it offers.
        const QHash<QString, QString> actions{
            {QStringLiteral("urgent-order-bar"), QStringLiteral("urgent-stop")},
            {QStringLiteral("home-events"), QStringLiteral("own-no-o-2")},
            {QStringLiteral("loc-r-1"), QString::fromLatin1(LocationNoticeBar::setKey)},
            {QString::fromLatin1(PlanNoticeBar::key), QStringLiteral("plan-notice-open")}};
        QSet<QString> seen;
        for (int turn = 0; turn < 4; ++turn) {
            QWidget* front = banners->front();
            QVERIFY(front && front->isVisible());
            seen.insert(front->objectName());
            const QString action = actions.value(front->objectName());
            QVERIFY2(!action.isEmpty(), qPrintable(front->objectName()));
            auto* button = front->findChild<QWidget*>(action);
            QVERIFY2(button && button->isVisible(), qPrintable(action));
            // Wholly in sight inside the strip, which is no taller than the strip in front.
            QTRY_VERIFY2(shownRect(button, &home) == QRect(button->mapTo(&home, QPoint()), button->size()) &&
                             column->height() <= home.height() / 4 && column->height() <= front->height() + 8,
                         qPrintable(QStringLiteral("%1: %2 high in a strip %3 high")
                                        .arg(front->objectName())
                                        .arg(front->height())
                                        .arg(column->height())));
            pressNext();
        }
        QCOMPARE(seen.size(), 4);

        // An action taken in front takes its strip away; the next one takes its place.
        while (banners->front()->objectName() != QStringLiteral("urgent-order-bar"))
            pressNext();
        banners->front()->findChild<QAbstractButton*>("urgent-stop")->click();
        QTRY_COMPARE(banners->behind(), 2);
        QVERIFY(banners->front() && banners->front()->objectName() != QStringLiteral("urgent-order-bar"));
        QVERIFY(banners->front()->isVisible());
        QVERIFY(next->text().contains(QStringLiteral("\u2066\u200E+2\u2069")));
    }

    // A banner that comes above a page while the user points at it moves nothing there: on the
    // kitchen the gear stays where it was aimed at, whether the strip was empty or showed another
    // banner already; the newcomer shows once the pointer leaves.
    void arrivingBannersMoveNothingUnderThePointer_data()
    {
        QTest::addColumn<bool>("oneUp");
        QTest::newRow("none up before") << false;
        QTest::newRow("one up before") << true;
    }
    void arrivingBannersMoveNothingUnderThePointer()
    {
        HoldClock hand;
        QFETCH(bool, oneUp);
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("Dar El Bahdja"), {"OWNER"})});
        if (oneUp)
            rig.server.on("GET", "/organizations/{org}/delivery-settings", FakeResponse::json(QJsonObject{}));
        rig.server.on("GET", "/organizations/{id}/kitchen/tickets",
                      FakeResponse::json(QJsonObject{{"settings", QJsonObject{{"kitchenMode", "KDS"}}},
                                                     {"tickets", QJsonArray{ticketJson(7)}}}));
        HomeScreen& home = rig.open({1366, 768});
        QVERIFY(rig.known());
        home.select(kKitchenTab);
        auto* banners = home.findChild<HomeBanners*>();
        if (oneUp)
            QTRY_VERIFY(visibleIn(&home, "loc-r-1"));
        QTRY_VERIFY(visibleIn(&home, "kds-settings"));
        QTRY_VERIFY(!home.rebuildPending());
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        settleLayouts(&home);
        auto* gear = home.findChild<QWidget*>("kds-settings");
        const QPoint aim = gear->mapTo(&home, gear->rect().center());
        QTest::mouseMove(&home, aim);
        QWidget* before = banners->front();

        rig.setOrders({orderJson("o-1", "4101", "PLACED")});
        QTRY_VERIFY(home.orders().alertCount() == 1);
        QTRY_VERIFY(!home.rebuildPending());
        QCOMPARE(banners->behind(), oneUp ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(gear->mapTo(&home, gear->rect().center()), aim);
        QCOMPARE(banners->front(), oneUp ? before : banners->front());

        // Once the pointer has gone to the navigation, the new order's bar shows in front.
        QTest::mouseMove(&home, QPoint(5, 5));
        QTRY_VERIFY(visibleIn(&home, "urgent-order-bar"));
        QCOMPARE(banners->front()->objectName(), QStringLiteral("urgent-order-bar"));
        QTRY_VERIFY(gear->mapTo(&home, gear->rect().center()).y() > aim.y());
    }

    // Offline in a window of 900 x 700, the home says so once, by its offline strip, not again
    // above the board: the board's first order card moves down by the strip alone. A captive
    // portal's page in place of the answers is the same outage.
    void offlineIsSaidOnce_data()
    {
        QTest::addColumn<FakeResponse>("failing");
        QTest::newRow("no answer") << FakeResponse::closeMidway();
        QTest::newRow("captive portal") << FakeResponse::raw(200, "<html><body><form>Wi-Fi login</form></body></html>",
                                                             "text/html");
    }
    void offlineIsSaidOnce()
    {
        QFETCH(FakeResponse, failing);
        HomeRig rig(QStringLiteral("fr"));
        bool down = false;
        const QJsonArray orders{orderJson("o-1", "4101", "PLACED"), orderJson("o-2", "4102", "ACCEPTED")};
        failWhile(rig, down, orders);
        HomeScreen& home = rig.open({900, 700});
        QVERIFY(rig.known());
        QTRY_VERIFY(!home.rebuildPending());
        settleLayouts(&home);
        auto* card = find<QWidget>(&home, "order-o-1");
        QVERIFY(card && card->isVisible());
        const int online = card->mapTo(&home, QPoint()).y();

        // The platform gone: no answer at all.
        rig.server.on("POST", "/organizations/{id}/heartbeat", failing);
        rig.server.on("GET", "/organizations/{id}/orders", failing);
        down = true;
        QTRY_VERIFY_WITH_TIMEOUT(home.orders().error() != OrdersError::none, 15000);
        QVERIFY(!home.connection().online());
        QTRY_VERIFY(!home.rebuildPending());
        settleLayouts(&home);
        auto* strip = home.findChild<OfflineBanner*>();
        QVERIFY(strip->isVisible());
        QVERIFY(!visibleIn(&home, "orders-error-banner"));
        card = find<QWidget>(&home, "order-o-1");
        QCOMPARE(card->mapTo(&home, QPoint()).y(), online + strip->height());
    }

    // The strip keeps its height while the pointer rests on the page: the new order's bar in front
    // is stopped, and the plan's shorter notice behind it comes in front in the same room; the
    // page moves up only once the hand has rested.
    void theStripKeepsItsHeightUnderThePointer()
    {
        HoldClock hand;
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("Dar El Bahdja"), {"OWNER"})});
        planLockingSoon(rig);
        rig.setOrders({orderJson("o-1", "4101", "PLACED")});
        HomeScreen& home = rig.open({1366, 768});
        QVERIFY(rig.known());
        home.select(kMoreTab);
        auto* banners = home.findChild<HomeBanners*>();
        QTRY_COMPARE(banners->behind(), 1);
        QTRY_VERIFY(!home.rebuildPending());
        if (banners->front()->objectName() != QStringLiteral("urgent-order-bar"))
            banners->showNext();
        QCOMPARE(banners->front()->objectName(), QStringLiteral("urgent-order-bar"));
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        settleLayouts(&home);
        const int top = pageTop(home);
        QTest::mouseMove(&home, QPoint(home.width() / 2, home.height() / 2));

        banners->front()->findChild<QAbstractButton*>("urgent-stop")->click();
        QTRY_COMPARE(banners->front()->objectName(), QString::fromLatin1(PlanNoticeBar::key));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        settleLayouts(&home);
        QVERIFY(visibleIn(&home, QString::fromLatin1(PlanNoticeBar::key)));
        QCOMPARE(pageTop(home), top);
        hand.letTheHandRest();
        QTRY_VERIFY(pageTop(home) < top);
    }

    // What says the restaurant cannot receive orders is never held: the offline strip comes in
    // front of the new order's bar at once, under a pointer resting on the page, and shows whole.
    // Otherwise the strip keeps its height while the pointer is over the page: once the platform
    // answers again the offline strip goes, the order's bar takes its place, and the page stays
    // where it was until the hand has rested; then no blank band is left.
    void offlineShowsAtOnceAndTheStripKeepsItsHeight()
    {
        HoldClock hand;
        HomeRig rig;
        bool down = false;
        QJsonArray orders{orderJson("o-1", "4101", "PLACED")};
        failWhile(rig, down, orders);
        HomeScreen& home = rig.open({900, 700});
        QVERIFY(rig.known());
        home.select(kMoreTab);
        auto* banners = home.findChild<HomeBanners*>();
        QTRY_VERIFY(visibleIn(&home, "urgent-order-bar"));
        QTRY_VERIFY(!home.rebuildPending());
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        settleLayouts(&home);
        const int top = pageTop(home);
        QTest::mouseMove(&home, QPoint(home.width() / 2, home.height() / 2));

        down = true;
        QTRY_VERIFY_WITH_TIMEOUT(!home.connection().online(), 10000);
        auto* offline = home.findChild<OfflineBanner*>();
        QTRY_COMPARE(banners->front(), static_cast<QWidget*>(offline));
        settleLayouts(&home);
        QTRY_VERIFY(offline->isVisible() &&
                    shownRect(offline, &home) == QRect(offline->mapTo(&home, QPoint()), offline->size()));
        const int heldTop = pageTop(home);

        down = false;
        QTRY_VERIFY_WITH_TIMEOUT(home.connection().online(), 10000);
        QTRY_COMPARE(banners->front()->objectName(), QStringLiteral("urgent-order-bar"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        settleLayouts(&home);
        QCOMPARE(pageTop(home), heldTop);
        hand.letTheHandRest();
        QTRY_VERIFY(!home.findChild<BoardHold*>()->isPointed());
        QTRY_COMPARE(pageTop(home), top);

        // The customer cancels: its banner comes while the pointer is on the navigation, and is
        // dismissed with its own button. It stays, faded, and so does its room while the hand is on
        // the pointer.
        hand.letItSettle();
        QTest::mouseMove(&home, home.findChild<FloatingNav*>()->geometry().center());
        orders = QJsonArray{orderJson("o-1", "4101", "CANCELLED")};
        QTRY_VERIFY(visibleIn(&home, "home-events"));
        QTRY_VERIFY(pageTop(home) > top);
        const int eventTop = pageTop(home);
        auto* dismiss = home.findChild<QWidget*>("home-events")->findChild<QAbstractButton*>("event-dismiss-o-1");
        QVERIFY(dismiss);
        const QPoint at = dismiss->mapTo(&home, dismiss->rect().center());
        QTest::mouseMove(&home, at);
        QTest::mouseClick(home.windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(home.orders().events().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        settleLayouts(&home);
        QCOMPARE(pageTop(home), eventTop);
        hand.letTheHandRest();
        QTRY_VERIFY(!visibleIn(&home, "home-events"));
        // No strip is up any more: the page takes the top.
        QTRY_COMPARE(pageTop(home), 0);
    }
};

QTEST_MAIN(HomeLayoutTest)
#include "home_layout_test.moc"
