#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tests/restaurant/printing/tickets/ticket_data.h"
#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/language_menu.h"
#include "velmora_foundation/ui/list_row.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/ui/fines_page.h"
#include "velmora_restaurant/counter/domain/pos_page_rules.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/counter_entry.h"
#include "velmora_restaurant/counter/ui/pos_page.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/finance_entry.h"
#include "velmora_restaurant/finance/ui/reports_page.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/kitchen/state/kitchen_link.h"
#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"
#include "velmora_restaurant/kitchen/ui/kitchen_settings_page.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/menu/ui/menu_entry.h"
#include "velmora_restaurant/menu/ui/menu_screen.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/history_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/alert_banners.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/orders/ui/orders_page.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"
#include "velmora_restaurant/printing/ui/print_failed_banner.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"
#include "velmora_restaurant/shell/ui/gate.h"
#include "velmora_restaurant/shell/ui/home_banners.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/home_nav.h"
#include "velmora_restaurant/shell/ui/keyed_view.h"
#include "velmora_restaurant/shell/ui/more_page.h"
#include "velmora_restaurant/shell/ui/offline_banner.h"
#include "velmora_restaurant/shell/ui/restaurant_switcher.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/tables/ui/tables_entry.h"
#include "velmora_restaurant/tables/ui/tables_page.h"
#include "velmora_restaurant/team/ui/team_entry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QStringList tabNames(const QList<Dest>& dests)
{
    QStringList names;
    for (const Dest& dest : dests)
        names << toName(dest.tab);
    return names;
}

int badgeOf(const QList<Dest>& dests, HomeTab tab)
{
    const auto at = indexOf(dests, tab);
    return at ? dests[*at].badge : -1;
}

// Runs `seen` once, when the watched widget is first painted: what its first frame shows.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget* watched, std::function<void()> seen) : m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_seen) {
            watched->removeEventFilter(this);
            std::exchange(m_seen, nullptr)();
        }
        return false;
    }

private:
    std::function<void()> m_seen;
};

// Where every widget shown in `root` stands, in `root`'s coordinates: the part of it that can be
// seen (what lies below a scrolling view's end is not).
using Places = QList<std::pair<QPointer<QWidget>, QRect>>;

Places placesIn(QWidget* root)
{
    Places places;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root))
            continue;
        const QRect seen = widget->visibleRegion().boundingRect();
        if (!seen.isEmpty())
            places.append({widget, seen.translated(widget->mapTo(root, QPoint()))});
    }
    return places;
}

QString pathOf(const QWidget* widget, const QWidget* root)
{
    QStringList path;
    for (const QWidget* at = widget; at && at != root; at = at->parentWidget())
        path.prepend(at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className())
                                                : at->objectName());
    return path.join('/');
}

// What was shown, hidden, moved or resized in `root` since `before` was taken.
QStringList changesSince(const Places& before, QWidget* root)
{
    QStringList changes;
    QHash<const QWidget*, QRect> was;
    for (const auto& [widget, place] : before) {
        if (widget)
            was.insert(widget, place);
    }
    for (const auto& [widget, place] : placesIn(root)) {
        const auto found = was.constFind(widget.data());
        if (found == was.cend()) {
            changes << pathOf(widget, root) + QStringLiteral(" shown");
            continue;
        }
        if (*found != place) {
            changes << QStringLiteral("%1 %2,%3 %4x%5 -> %6,%7 %8x%9")
                           .arg(pathOf(widget, root))
                           .arg(found->x())
                           .arg(found->y())
                           .arg(found->width())
                           .arg(found->height())
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height());
        }
        was.remove(widget.data());
    }
    for (auto at = was.cbegin(); at != was.cend(); ++at)
        changes << pathOf(at.key(), root) + QStringLiteral(" hidden");
    return changes;
}

// The cards of `root` whose outline was animated (a highlight or a fade that ran, or runs): an
// outline animation that never started stands at its time 0.
QStringList animatedCards(QWidget* root)
{
    QStringList animated;
    for (VmCard* card : root->findChildren<VmCard*>()) {
        for (QVariantAnimation* animation : card->findChildren<QVariantAnimation*>(Qt::FindDirectChildrenOnly)) {
            if (animation->currentTime() > 0 || animation->state() == QAbstractAnimation::Running)
                animated << pathOf(card, root);
        }
    }
    animated.removeDuplicates();
    return animated;
}

// Runs `seen` once, when the first order card of the application is painted.
class FirstCardPaint : public QObject
{
public:
    explicit FirstCardPaint(std::function<void()> seen) : m_seen(std::move(seen))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_seen && watched->inherits("velmora::OrderCard")) {
            QCoreApplication::instance()->removeEventFilter(this);
            std::exchange(m_seen, nullptr)();
        }
        return false;
    }

private:
    std::function<void()> m_seen;
};

} // namespace

class HomeScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // The home starts the orders first (restaurants, then orders), the heartbeat once the
    // restaurant is known and the shop with the restaurant-known step; the features' tabs follow
    // the roles and the width.
    void controllersAndTabsFollowTheRoles_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QStringList>("wideTabs");
        QTest::addColumn<QStringList>("narrowTabs");
        QTest::addColumn<bool>("figures");
        QTest::newRow("no roles: everything")
            << QStringList{} << QStringList{"pos",       "orders", "tables",  "menu",    "inventory",
                                            "customers", "staff",  "kitchen", "reports", "more"}
            << QStringList{"orders", "menu", "inventory", "reports", "more"} << true;
        QTest::newRow("owner") << QStringList{"OWNER"}
                               << QStringList{"pos",       "orders", "tables",  "menu",    "inventory",
                                              "customers", "staff",  "kitchen", "reports", "more"}
                               << QStringList{"orders", "menu", "inventory", "reports", "more"} << true;
        QTest::newRow("cashier") << QStringList{"CASHIER"}
                                 << QStringList{"pos", "orders", "tables", "menu", "inventory", "kitchen", "more"}
                                 << QStringList{"pos", "orders", "menu", "inventory", "kitchen", "more"} << true;
        QTest::newRow("waiter") << QStringList{"WAITER"} << QStringList{"orders", "tables", "kitchen", "more"}
                                << QStringList{"orders", "tables", "kitchen", "more"} << false;
        QTest::newRow("kitchen") << QStringList{"KITCHEN"}
                                 << QStringList{"orders", "tables", "inventory", "kitchen", "more"}
                                 << QStringList{"orders", "tables", "inventory", "kitchen", "more"} << false;
    }
    void controllersAndTabsFollowTheRoles()
    {
        QFETCH(QStringList, roles);
        QFETCH(QStringList, wideTabs);
        QFETCH(QStringList, narrowTabs);
        QFETCH(bool, figures);
        HomeRig rig;
        // With a place for the counter's operations every feature's tab can show.
        QTemporaryDir folder;
        rig.dataFolder = folder.path();
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة", roles)});
        HomeScreen& home = rig.open({1400, 900});
        // Before the restaurant is known every permission holds and the placeholder shows.
        QVERIFY(!home.restaurantKnown());
        QVERIFY(home.findChild<QWidget*>("orders-placeholder")->isVisible());
        QVERIFY(rig.known());
        QCOMPARE(tabNames(home.destinations()), wideTabs);
        QCOMPARE(home.permissions().controlShop(), figures);
        home.resize(900, 800);
        QTRY_COMPARE(tabNames(home.destinations()), narrowTabs);

        // The order of the first requests: restaurants, orders; the heartbeat and the shop only
        // once the restaurant is known.
        QTRY_VERIFY(rig.server.count("POST", "/organizations/r-1/heartbeat") >= 1);
        QTRY_VERIFY(rig.server.count("GET", "/organizations/r-1/operations") == 1);
        QStringList paths;
        for (const RecordedRequest& request : rig.server.requests())
            paths << request.path;
        QVERIFY(paths.indexOf("/organizations/mine") < paths.indexOf("/organizations/r-1/orders"));
        QVERIFY(paths.indexOf("/organizations/r-1/orders") < paths.indexOf("/organizations/r-1/operations"));
        QVERIFY(home.shop() && home.shop()->restaurantId() == QStringLiteral("r-1"));
        // The stock tab comes with the materials' controller (a kitchen-only home has both).
        QCOMPARE(home.find<StockController>() != nullptr, wideTabs.contains("inventory"));
        // History and printing exist for every role; the More page, made on its first visit,
        // offers sign-out.
        QVERIFY(home.find<HistoryController>());
        QVERIFY(home.find<PrintService>() && home.find<PrintQueue>());
        QVERIFY(!home.findChild<QWidget*>("page-more")->findChild<QWidget*>("logout-button"));
        home.select(kMoreTab);
        QVERIFY(home.findChild<QWidget*>("page-more")->findChild<QWidget*>("logout-button"));
        // The test-run marker keeps the update check off.
        QVERIFY(!home.updates());
        // The place-on-the-map strip is made only for those who may set it, and reads the place.
        const bool manages = roles.isEmpty() || roles.contains("OWNER");
        QCOMPARE(home.findChild<QWidget*>("loc-r-1") != nullptr, manages);
        if (manages)
            QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/delivery-settings"), 1);
    }

    // With a counter, the counter tab shows its page: first for cashiers at any width, for owners
    // and managers only on wide windows; opening it refreshes the open tabs and the shift.
    void theCounterTabShowsTheCounterPage_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("narrowToo");
        QTest::newRow("cashier") << "CASHIER" << true;
        QTest::newRow("owner") << "OWNER" << false;
    }
    void theCounterTabShowsTheCounterPage()
    {
        QFETCH(QString, role);
        QFETCH(bool, narrowToo);
        HomeRig rig;
        QTemporaryDir folder;
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة", {role})});
        HomeServices services = rig.services();
        services.dataFolder = folder.path();
        rig.home = std::make_unique<HomeScreen>(rig.controller(), rig.locale, rig.selection, services);
        HomeScreen& home = *rig.home;
        home.resize(1400, 900);
        home.show();
        QVERIFY(rig.known());
        QCOMPARE(tabNames(home.destinations()).value(0), QString("pos"));
        // The page is made on the tab's first visit.
        QVERIFY(!home.findChild<PosPage*>("pos-page"));
        // The counter's first load has landed.
        QTRY_VERIFY(!home.session().find<PosController>()->loading());
        const int shifts = rig.server.count("GET", "/organizations/r-1/pos/shifts/current");
        home.select(kPosTab);
        auto* page = home.findChild<PosPage*>("pos-page");
        QVERIFY(page && page->isVisible());
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/pos/shifts/current"), shifts + 1);
        home.resize(900, 800);
        QTRY_COMPARE(tabNames(home.destinations()).contains("pos"), narrowToo);
    }

    // A start from a stored session builds the home twice: the placeholder while the restaurant is
    // unknown, then the pages, once the strips over them know what they show (here: the plan's
    // answer, held until every other first answer has come). What those answers changed meanwhile
    // is gathered into that build: its navigation is built twice, and the board once.
    void aStartBuildsTheHomeOnce()
    {
        HomeRig rig;
        QTemporaryDir folder;
        rig.dataFolder = folder.path();
        rig.ordersTiming = {std::chrono::hours(1), std::chrono::hours(1)};
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة", {"OWNER"})});
        rig.setOrders({orderJson("o-1", "101", "ACCEPTED"), orderJson("o-2", "102", "READY")});
        const QString plan = QStringLiteral("/organizations/{id}/plan");
        rig.server.holdAll("GET", plan);
        HomeScreen& home = rig.open();
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // Everything else the start asked for has been answered and heard.
        const auto othersLanded = [&rig] {
            drainPostedEvents();
            return requestsUnderWay(rig.client) == 1;
        };
        QTRY_VERIFY(othersLanded());
        QVERIFY(!home.orders().loading() && home.shop()->today());
        QVERIFY(home.restaurantKnown() && !home.pagesShown());
        QCOMPARE(home.rebuilds(), 1);

        rig.server.pending().first()->respond(FakeResponse::error(404, "NOT_FOUND"));
        QVERIFY(rig.known());
        QVERIFY(waitUntilIdle(rig.client));
        drainPostedEvents();
        auto* board = home.findChild<OrdersPage*>();
        QVERIFY(board && board->isVisible());
        QCOMPARE(home.rebuilds(), 2);
        QCOMPARE(home.navigationBuilds(), 2);
        QCOMPARE(board->rebuilds(), 1);
    }

    // What only another tab shows (the till's menu) is asked for once the board's first frame is
    // out, not beside it, however long the bound for a page that is never painted.
    void otherTabsLoadOnceTheBoardIsOnScreen()
    {
        HomeRig rig;
        QTemporaryDir folder;
        rig.dataFolder = folder.path();
        rig.firstPageWait = std::chrono::hours(1);
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة", {"OWNER"})});
        rig.setOrders({orderJson("o-1", "101", "ACCEPTED")});
        const QString tillMenu = QStringLiteral("/organizations/r-1/pos/menu");
        std::optional<int> atFirstCard;
        FirstCardPaint watch([&] { atFirstCard = rig.server.count("GET", tillMenu); });
        rig.open();
        QVERIFY(rig.known());
        QTRY_VERIFY(atFirstCard);
        QCOMPARE(*atFirstCard, 0);
        QTRY_VERIFY(rig.server.count("GET", tillMenu) >= 1);
    }

    // The kitchen tab shows the display, counts its arrivals, rings for them at full volume, is
    // fetched again when selected, and goes while the kitchen prints instead.
    void kitchenTabFollowsTheKitchen()
    {
        HomeRig rig;
        QString mode = QStringLiteral("KDS");
        QJsonArray tickets{QJsonObject{{"orderId", "k-1"}, {"number", 7}, {"column", "NEW"}}};
        rig.server.on("GET", "/organizations/{id}/kitchen/tickets", [&mode, &tickets](const RecordedRequest&) {
            return FakeResponse::json(
                QJsonObject{{"settings", QJsonObject{{"kitchenMode", mode}}}, {"tickets", tickets}});
        });
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        KitchenController* kitchen = home.session().find<KitchenController>();
        QTRY_VERIFY(kitchen && !kitchen->loading());
        const auto kitchenTab = [&home]() -> std::optional<Dest> {
            for (const Dest& dest : home.destinations()) {
                if (dest.tab == kKitchenTab)
                    return dest;
            }
            return std::nullopt;
        };
        QVERIFY(kitchenTab());
        const int polls = rig.server.count("GET", "/organizations/r-1/kitchen/tickets");
        home.select(kKitchenTab);
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/kitchen/tickets"), polls + 1);
        QVERIFY(visibleIn(&home, "page-kitchen"));
        QTRY_VERIFY(visibleIn(&home, "ticket-7"));

        tickets.append(QJsonObject{{"orderId", "k-2"}, {"number", 8}, {"column", "NEW"}});
        auto polled = start(kitchen->refresh());
        VM_AWAIT(polled);
        QTRY_COMPARE(kitchenTab()->badge, 1);
        QCOMPARE(rig.alerts.sound().played, QList<AlertTone>{AlertTone::newOrder});
        QCOMPARE(rig.alerts.sound().volumes, QList<double>{1.0});

        mode = QStringLiteral("PRINT_ONLY");
        auto printOnly = start(kitchen->refresh());
        VM_AWAIT(printOnly);
        QTRY_VERIFY(!kitchenTab());
        QCOMPARE(home.currentTab(), kOrdersTab);
        QVERIFY(visibleIn(&home, "orders-page"));
    }

    // A restaurant switch discards the home and builds a new one on the chosen restaurant (that
    // nothing of the old session runs on is the session's own test).
    void restaurantSwitchBuildsANewHome()
    {
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", "مطعم الأصالة"), restaurantJson("r-2", "بيتزا الجزائر")});
        rig.server.on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", false}}));
        rig.server.on("GET", "/organizations/{org}/delivery-settings", FakeResponse::json(QJsonObject{}));
        OnboardingApi onboarding(rig.client);
        Gate gate(rig.controller(), rig.locale, rig.selection, onboarding, rig.services());
        gate.resize(900, 800);
        gate.show();
        QPointer<HomeScreen> old;
        // The onboarding opens the home once it has seen the active restaurant.
        QTRY_VERIFY((old = gate.findChild<HomeScreen*>()));
        QTRY_VERIFY(old->restaurantKnown());
        QTRY_VERIFY(old->findChild<OrdersPage*>()->canSwitchRestaurant());
        old->select(kMoreTab);

        rig.selection.select("r-2");
        QTRY_VERIFY(!old);
        HomeScreen* fresh = gate.findChild<HomeScreen*>();
        QVERIFY(fresh);
        QTRY_VERIFY(fresh->restaurantKnown());
        QCOMPARE(fresh->orders().restaurant()->id, QStringLiteral("r-2"));
        QCOMPARE(fresh->currentTab(), kOrdersTab);
    }

    // An order accepted on its detail screen, the home out of sight below it, still prints its
    // receipt by itself; the print that fails (no printer under test) shows on the home, whatever
    // the tab, until it is dismissed.
    void acceptedFromTheDetailScreenPrintsAndAFailureShows()
    {
        HomeRig rig;
        rig.prefs.setValue("receipt_auto_print", true);
        QJsonObject order = orderJson("o-1", "101", "PLACED");
        rig.server.on("GET", "/organizations/{id}/orders",
                      [&order](const RecordedRequest&) { return FakeResponse::json(QJsonArray{order}); });
        rig.server.on("POST", "/orders/{id}/accept", [&order](const RecordedRequest&) {
            order["status"] = "ACCEPTED";
            return FakeResponse::json(order);
        });
        rig.server.on("GET", "/organizations/{id}/receipts/orders/{order}", FakeResponse::json(saleReceiptData()));
        rig.home = std::make_unique<HomeScreen>(rig.controller(), rig.locale, rig.selection, rig.services());
        HomeScreen* home = rig.home.get();
        Navigator navigator(home);
        // The navigator owns the home from here.
        const auto owned = qScopeGuard([&rig] { Q_UNUSED(rig.home.release()); });
        navigator.resize(1400, 900);
        navigator.show();
        QVERIFY(rig.known());
        QTRY_VERIFY(home->orders().find("o-1"));
        home->select(kMenuTab);
        // The home's own banner (the kitchen display has one of its own).
        auto* failed = home->findChild<QWidget*>("home-banners")->findChild<QWidget*>(PrintFailedBanner::testKey);
        QVERIFY(failed && !failed->isVisibleTo(home));

        auto* detail = new OrderDetailScreen(home->orders(), rig.locale, "o-1");
        Navigator::push(home, detail);
        QTRY_VERIFY(!home->isVisible());
        QAbstractButton* accept = nullptr;
        QTRY_VERIFY((accept = detail->findChild<QAbstractButton*>("accept-button")));
        accept->click();
        QDialog* prep = nullptr;
        QTRY_VERIFY((prep = openDialog<QDialog>("prep-dialog")));
        prep->findChild<QAbstractButton*>("prep-confirm")->click();
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/receipts/orders/o-1"), 1);
        QTRY_COMPARE(home->find<PrintQueue>()->failed().size(), 1);

        Navigator::pop(detail);
        QTRY_VERIFY(home->isVisible());
        QTRY_VERIFY(failed->isVisible());
        failed->findChild<QAbstractButton*>(PrintFailedBanner::dismissKey)->click();
        QTRY_VERIFY(!failed->isVisible());
    }

    void singleRestaurantGetsNoSwitcher()
    {
        HomeRig rig;
        HomeScreen& home = rig.open();
        QVERIFY(rig.known());
        QVERIFY(!home.findChild<OrdersPage*>()->canSwitchRestaurant());
    }

    void wideHasTheSidebarNarrowTheFloatingBar()
    {
        HomeRig rig;
        HomeScreen& home = rig.open({1180, 800});
        QVERIFY(rig.known());
        QVERIFY(home.isWide());
        QVERIFY(home.findChild<Sidebar*>()->isVisible());
        QVERIFY(!home.findChild<FloatingNav*>()->isVisible());
        QVERIFY(home.findChild<OrdersPage*>()->isWide());
        auto* menu = home.findChild<QAbstractButton*>("side-menu");
        QVERIFY(menu);
        menu->click();
        QCOMPARE(home.currentTab(), kMenuTab);
        QTRY_VERIFY(home.findChild<QWidget*>("page-menu")->isVisible());
        // The menu tab is the restaurant's menu, loaded through the session's controller.
        QTRY_VERIFY(visibleIn(home.findChild<QWidget*>("page-menu"), "item-m-1"));
        QCOMPARE(home.findChild<MenuScreen*>()->controller().restaurantId(), QStringLiteral("r-1"));
        QVERIFY(&home.findChild<MenuScreen*>()->controller() == home.session().find<MenuListController>());

        home.resize(1179, 800);
        QTRY_VERIFY(home.findChild<FloatingNav*>()->isVisible());
        QVERIFY(!home.findChild<Sidebar*>()->isVisible());
        // The menu's add button stays clear of the floating bar that covers the page's bottom.
        auto* add = home.findChild<QPushButton*>("menu-add");
        auto* bar = home.findChild<FloatingNav*>();
        QVERIFY(add && add->isVisible());
        QTRY_VERIFY(!QRect(add->mapTo(&home, QPoint()), add->size())
                         .intersects(QRect(bar->mapTo(&home, QPoint()), bar->size())));
        home.findChild<QAbstractButton*>("nav-orders")->click();
        QCOMPARE(home.currentTab(), kOrdersTab);
        // The board, off screen meanwhile, shows the narrow window's layout when it comes back.
        QVERIFY(!home.findChild<OrdersPage*>()->isWide());
        // Narrowing while a wide-only tab is current keeps its page with nothing marked.
        home.resize(1400, 800);
        QTRY_VERIFY(home.isWide());
        home.findChild<QAbstractButton*>("side-staff")->click();
        home.resize(900, 800);
        QTRY_VERIFY(!home.isWide());
        QCOMPARE(home.currentTab(), kStaffTab);
        QVERIFY(!indexOf(home.destinations(), kStaffTab));
    }

    // The orders badge and the title count are the pending new orders; 0 shows the plain title.
    void badgeAndTitleCountTheRingingOrders()
    {
        HomeRig rig;
        rig.setOrders({orderJson("o-1", "101", "PLACED"), orderJson("o-2", "102", "PLACED"),
                       orderJson("o-3", "103", "ACCEPTED")});
        HomeScreen& home = rig.open({900, 800});
        QVERIFY(rig.known());
        QTRY_COMPARE(badgeOf(home.destinations(), kOrdersTab), 2);
        QCOMPARE(home.windowTitle(), QStringLiteral("(2) New order · مطعم الأصالة"));
        // Away from the orders the urgent bar carries the count.
        home.findChild<QAbstractButton*>("nav-more")->click();
        auto* urgent = home.findChild<QWidget*>("urgent-order-bar");
        QTRY_VERIFY(urgent->isVisible());
        QVERIFY(home.findChild<QLabel*>("urgent-text")->text().contains("2"));
        // A tap on its text opens the orders; the bar is not shown over them.
        QWidget* open = urgent->findChild<QWidget*>("urgent-open");
        QTest::mouseClick(urgent, Qt::LeftButton, {}, open->geometry().center());
        QCOMPARE(home.currentTab(), kOrdersTab);
        QVERIFY(!urgent->isVisible());
        home.findChild<QAbstractButton*>("nav-more")->click();
        QTRY_VERIFY(urgent->isVisible());
        home.findChild<QAbstractButton*>("urgent-stop")->click();
        QTRY_COMPARE(badgeOf(home.destinations(), kOrdersTab), 0);
        QVERIFY(!urgent->isVisible());
        QCOMPARE(home.windowTitle(), QStringLiteral("مطعم الأصالة"));
    }

    // The first home shown is the final one: the board is built once the restaurant is known with
    // its name and the room kept for the floating navigation, and shows with the navigation of that
    // restaurant's tabs and the strips over it in the same frame. The plan's notice, whose answer
    // comes after the orders', takes its place before the board is first painted, not above it later.
    void theFirstHomeShownIsTheFinalOne_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 1000;
        QTest::newRow("wide") << 1366;
    }

    void theFirstHomeShownIsTheFinalOne()
    {
        QFETCH(int, width);
        ThemedHomeRig rig(QStringLiteral("ar"), VmBrightness::light);
        const QString name = QStringLiteral("مطعم الأصالة");
        rig.setRestaurants({restaurantJson("r-1", name, {"OWNER"})});
        rig.setOrders({orderJson("o-1", "101", "ACCEPTED")});
        // A paid plan locking in three weeks: its notice shows over the pages.
        const QString lockAt = kHomeNow.addDays(21).toString(Qt::ISODate);
        rig.server.on("GET", "/organizations/{id}/plan",
                      FakeResponse::json(QJsonObject{{"enabled", true},
                                                     {"applies", true},
                                                     {"plan", "PAID"},
                                                     {"featuresOpen", true},
                                                     {"openUntil", lockAt},
                                                     {"paidUntil", lockAt}}));
        HomeScreen& home = rig.open({width, 768});
        const bool wide = width >= HomeScreen::wideFrom;
        QPointer<OrdersPage> first;
        QStringList shown;
        int boardFoot = -1;
        bool tabsShown = false;
        bool barShown = false;
        std::optional<QRect> placed;
        std::unique_ptr<FirstPaint> watch;
        connect(&home.session(), &RestaurantSession::restaurantKnown, &home, [&] {
            first = home.findChild<OrdersPage*>();
            if (!first)
                return;
            // What the first frame of the board shows.
            watch = std::make_unique<FirstPaint>(first, [&] {
                for (const auto& [widget, text] :
                     screen_checks::shownTexts(wide ? static_cast<QWidget*>(&home) : first.data()))
                    shown << text;
                boardFoot = first->mapTo(&home, QPoint(0, first->height())).y();
                tabsShown = visibleIn(&home, wide ? "side-menu" : "nav-menu");
                barShown = visibleIn(&home, "plan-notice-bar");
                placed = QRect(first->mapTo(&home, QPoint()), first->size());
            });
        });
        QVERIFY(rig.known());
        QVERIFY(first);
        QTRY_VERIFY(placed);
        QVERIFY2(shown.contains(name), qPrintable(shown.join(" | ")));
        // The board ends above the floating navigation of the narrow home.
        QCOMPARE(boardFoot, home.height() - (wide ? 0 : FloatingNav::margin + FloatingNav::height));
        QVERIFY(tabsShown);
        QVERIFY(barShown);
        QVERIFY(saveScreen(&home, QStringLiteral("home_first_shown_%1").arg(wide ? "wide" : "narrow")));
        // The rebuilds that follow keep that board where it was first painted.
        QTRY_VERIFY(!home.rebuildPending());
        QCOMPARE(home.findChild<OrdersPage*>(), first.data());
        QCOMPARE(QRect(first->mapTo(&home, QPoint()), first->size()), *placed);
    }

    // The first frame of the board is its final one: when the first order card is painted, every
    // widget of the home stands where it stays, with columns long enough to scroll, cards of every
    // kind and the day's figures. Laid out one level at a time instead, the cards were painted
    // squeezed into the view and grew, and the scroll bar came, in the frames after.
    void theFirstBoardPaintedStaysInPlace_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 1000;
        QTest::newRow("wide") << 1366;
    }

    void theFirstBoardPaintedStaysInPlace()
    {
        QFETCH(int, width);
        ThemedHomeRig rig(QStringLiteral("ar"), VmBrightness::light);
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"})});
        rig.setOrders(demoOrderPoll(kHomeNow, 16, 7));
        // A material running low: its tile ends the row of figures.
        rig.server.on(
            "GET", "/organizations/{id}/stock/summary",
            FakeResponse::json(QJsonObject{
                {"low", 1},
                {"out", 0},
                {"alerts",
                 QJsonArray{QJsonObject{
                     {"id", "mat-1"}, {"name", "طماطم"}, {"unit", "KG"}, {"onHand", 2}, {"level", "LOW"}}}}}));
        std::optional<Places> first;
        FirstCardPaint watch([&] { first = placesIn(rig.home.get()); });
        HomeScreen& home = rig.open({width, 768});
        QVERIFY(rig.known());
        QTRY_VERIFY(first);
        // Whatever the first frame left to settle has settled once the next poll is answered.
        const QString polls = QStringLiteral("/organizations/r-1/orders");
        const int answered = rig.server.count("GET", polls);
        QTRY_VERIFY(rig.server.count("GET", polls) > answered);
        QVERIFY(waitUntilIdle(rig.client));
        QTRY_VERIFY(!home.rebuildPending());
        QVERIFY(visibleIn(&home, width >= HomeScreen::wideFrom ? "ind-low-stock" : "low-stock-items"));
        const QStringList changes = changesSince(*first, &home);
        QVERIFY2(changes.isEmpty(), qPrintable(changes.join('\n')));
        // Nor does anything fade in after it: the ringing orders' yellow outline and the low-stock
        // tile's red one show as they are from the first frame.
        const QStringList animated = animatedCards(&home);
        QVERIFY2(animated.isEmpty(), qPrintable(animated.join('\n')));
    }

    // A plan that never answers holds the board back a short while only.
    void aPlanThatNeverAnswersHoldsTheBoardBackBriefly()
    {
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"})});
        rig.server.holdAll("GET", "/organizations/{id}/plan");
        rig.stripsWait = std::chrono::milliseconds(300);
        HomeScreen& home = rig.open({1366, 768});
        QTRY_VERIFY(home.restaurantKnown());
        QVERIFY(!home.pagesShown());
        QVERIFY(visibleIn(&home, "orders-placeholder"));
        QVERIFY(!visibleIn(&home, "orders-error"));
        QTRY_VERIFY(home.pagesShown());
        QTRY_VERIFY(visibleIn(&home, "orders-page"));
        QVERIFY(!rig.server.pending().isEmpty());
        // The plan answers at last, so that the rig's end finds no request still on its way.
        for (const auto& held : rig.server.pending())
            held->respond(FakeResponse::json(QJsonObject{}));
    }

    void titleInFrenchUsesTheFrenchNameOrIncomingOrders()
    {
        HomeRig rig("fr");
        rig.setRestaurants({restaurantJson("r-1", "")});
        HomeScreen& home = rig.open();
        QVERIFY(rig.known());
        QTRY_COMPARE(home.windowTitle(), QStringLiteral("Commandes entrantes"));
        QCOMPARE(home.findChild<QLabel*>("side-title")->toolTip(), QStringLiteral("Commandes entrantes"));
    }

    void offlineShowsTheBannerAndTheDot()
    {
        HomeRig rig;
        rig.server.on("POST", "/organizations/{id}/heartbeat", FakeResponse::error(503, "DOWN"));
        rig.server.on("GET", "/organizations/{id}/orders", FakeResponse::error(503, "DOWN"));
        HomeScreen& home = rig.open({900, 800});
        QVERIFY(rig.known());
        QTRY_VERIFY(!home.connection().online());
        QTRY_VERIFY(home.findChild<OfflineBanner*>()->isVisible());
        QTRY_VERIFY(home.findChild<ConnectionBadge*>()->isVisible());
        QVERIFY(rig.alerts.sound().played.contains(AlertTone::connectionLost));
    }

    // New orders and three kinds of events reach the desktop notifications with the home's texts;
    // event banners show on the board while the orders tab is current and above the page elsewhere.
    void eventsReachTheNotificationsAndTheBanners()
    {
        HomeRig rig;
        const QJsonObject ask = ownDeliveryAskJson("o-2", "102");
        rig.setOrders({orderJson("o-1", "101", "PLACED"), ask});
        rig.server.on("POST", "/orders/{id}/own-delivery-answer", FakeResponse::error(500, "BOOM"));
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        const auto& shown = rig.alerts.notifier().shown;
        QTRY_VERIFY(shown.contains({QStringLiteral("New order"), QStringLiteral("Order #101")}));
        QTRY_VERIFY(shown.contains({QStringLiteral("Order without a driver"),
                                    QStringLiteral("We found no driver for order 102. Can you deliver it with your "
                                                   "own driver?")}));

        auto* page = home.findChild<OrdersPage*>();
        auto* events = home.findChild<QWidget*>("home-events");
        QTRY_VERIFY(page->findChild<QLabel*>("event-ownDeliveryAsk-o-2"));
        QVERIFY(!events->isVisible());
        // An own-delivery question has no Dismiss.
        QVERIFY(!page->findChild<QAbstractButton*>("event-dismiss-o-2"));

        home.select(kMoreTab);
        QTRY_VERIFY(events->isVisible());
        QVERIFY(events->findChild<QLabel*>("event-ownDeliveryAsk-o-2"));
        // Answering removes the question also when the platform refuses the answer.
        events->findChild<QAbstractButton*>("own-no-o-2")->click();
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-2/own-delivery-answer"), 1);
        QCOMPARE(rig.server.requests("POST", "/orders/o-2/own-delivery-answer").first().object()["answer"].toString(),
                 QStringLiteral("NO"));
        QTRY_VERIFY(!events->isVisible());

        // A cancelled order: a banner with Dismiss, and no notification.
        QJsonObject cancelled = orderJson("o-1", "101", "CANCELLED");
        rig.setOrders({cancelled, ask});
        QLabel* text = nullptr;
        QTRY_VERIFY((text = events->findChild<QLabel*>("event-orderCancelled-o-1")));
        QCOMPARE(text->text(), QStringLiteral("The customer cancelled order #\u2066101\u2069"));
        events->findChild<QAbstractButton*>("event-dismiss-o-1")->click();
        QTRY_VERIFY(!events->isVisible());
        QCOMPARE(shown.size(), 2);
    }

    // A missed order that cost a fine offers its Details on the board and above the other tabs; each
    // opens the restaurant's fines.
    void fineDetailsOpenTheFines()
    {
        HomeRig rig;
        rig.setOrders({orderJson("o-1", "101", "PLACED")});
        rig.server.on(
            "GET", "/organizations/{id}/fines",
            FakeResponse::json(QJsonObject{
                {"fines", QJsonArray{QJsonObject{{"id", 7}, {"orderNumber", 101}, {"amountMinor", 50000}}}}}));
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/orders") > 0, true);
        QJsonObject missed = orderJson("o-1", "101", "CANCELLED");
        missed["rejectReasonCode"] = "NO_RESPONSE";
        rig.setOrders({missed});

        const auto openedFines = [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* page = qobject_cast<FinesPage*>(widget); page && page->isVisible())
                    return page;
            }
            return static_cast<FinesPage*>(nullptr);
        };
        auto* board = home.findChild<OrdersPage*>();
        QAbstractButton* details = nullptr;
        QTRY_VERIFY((details = board->findChild<QAbstractButton*>("fine-details-o-1")));
        const int asked = rig.server.count("GET", "/organizations/r-1/fines");
        details->click();
        FinesPage* fines = openedFines();
        QVERIFY(fines);
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/fines"), asked + 1);
        QTRY_VERIFY(find<QWidget>(fines, "fine-7"));
        delete fines;

        home.select(kMoreTab);
        auto* events = home.findChild<QWidget*>("home-events");
        QTRY_VERIFY(events->isVisible());
        events->findChild<QAbstractButton*>("fine-details-o-1")->click();
        fines = openedFines();
        QVERIFY(fines);
        delete fines;
    }

    // The counter and kitchen settings open over the home once the restaurant is known; only
    // owners and managers change the restaurant's settings there.
    void posSettingsOpenOverTheHome_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("mayEdit");
        QTest::newRow("owner") << QStringList{"OWNER"} << true;
        QTest::newRow("manager") << QStringList{"MANAGER"} << true;
        QTest::newRow("kitchen") << QStringList{"KITCHEN"} << false;
    }
    void posSettingsOpenOverTheHome()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, mayEdit);
        const auto opened = [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* page = qobject_cast<KitchenSettingsPage*>(widget); page && page->isVisible())
                    return page;
            }
            return static_cast<KitchenSettingsPage*>(nullptr);
        };
        HomeRig rig;
        rig.setRestaurants({restaurantJson("r-1", "Dar El Bahdja", roles)});
        HomeScreen& home = rig.open({1400, 900});
        // The counter's gear asks the kitchen's link; there is none before the restaurant is known.
        const auto openSettings = [&home] {
            if (const KitchenLink* link = home.find<KitchenLink>(); link && link->openSettings)
                link->openSettings(&home);
        };
        openSettings();
        QVERIFY(!opened());
        QVERIFY(rig.known());
        openSettings();
        KitchenSettingsPage* page = opened();
        QVERIFY(page);
        QCOMPARE(page->controller().mayEdit(), mayEdit);
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/kitchen/settings"), 1);
        delete page;

        // The kitchen display's gear opens them too.
        home.select(kKitchenTab);
        QAbstractButton* gear = nullptr;
        QTRY_VERIFY((gear = find<QAbstractButton>(&home, "kds-settings")));
        gear->click();
        QVERIFY((page = opened()));
        delete page;
    }

    // The More page's "Tables" takes the owner to the tables tab, which holds the tables and QR codes
    // page of the restaurant's tables.
    void moreTablesOpensTheTablesTab()
    {
        HomeRig rig;
        rig.server.on(
            "GET", "/organizations/{id}/dine-in/tables",
            FakeResponse::json(QJsonObject{
                {"tables", QJsonArray{QJsonObject{
                               {"id", "t1"}, {"label", "7"}, {"seats", 4}, {"qrUrl", "https://menu.test/t/1"}}}}}));
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        home.select(kMoreTab);
        QAbstractButton* row = nullptr;
        QTRY_VERIFY((row = find<QAbstractButton>(&home, QStringLiteral("more-tables"))));
        row->click();
        QTRY_COMPARE(home.currentTab(), kTablesTab);
        auto* tables = home.findChild<TablesPage*>();
        QVERIFY(tables);
        QTRY_VERIFY(find<QWidget>(tables, "table-7"));
    }

    // The Reports tab: its page is made when first shown, and each selection loads the sales report.
    void reportsTabLoadsTheSalesReport()
    {
        HomeRig rig;
        rig.server.on("GET", "/organizations/{id}/reports/sales", FakeResponse::json(QJsonObject{}));
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QVERIFY(home.find<ReportsController>());
        QVERIFY(!home.findChild<ReportsPage*>());
        home.select(kReportsTab);
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/reports/sales"), 1);
        QVERIFY(home.findChild<ReportsPage*>());
        home.select(kOrdersTab);
        home.select(kReportsTab);
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r-1/reports/sales"), 2);
    }

    // Events gathered while nobody looked show as the most recent few and a count of the others,
    // above the other tabs and on the board alike.
    void manyEventsShowTheLatestAndACount_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("more");
        QTest::newRow("en") << "en"
                            << "\u2066\u200E+2\u2069 more";
        QTest::newRow("fr") << "fr"
                            << "\u2066\u200E+2\u2069 de plus";
        QTest::newRow("ar") << "ar"
                            << "\u2066\u200E+2\u2069 أخرى";
    }
    void manyEventsShowTheLatestAndACount()
    {
        QFETCH(QString, language);
        QFETCH(QString, more);
        HomeRig rig(language);
        QJsonArray asks;
        for (int i = 1; i <= 5; ++i)
            asks.append(ownDeliveryAskJson("o-" + QString::number(i), "10" + QString::number(i)));
        rig.setOrders(asks);
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QTRY_COMPARE(home.orders().events().size(), 5);
        home.select(kMoreTab);
        auto* events = home.findChild<QWidget*>("home-events");
        auto* board = home.findChild<OrdersPage*>()->findChild<QWidget*>("orders-events");
        for (QWidget* list : {events, board}) {
            if (list == board)
                home.select(kOrdersTab);
            QTRY_VERIFY(list->isVisible());
            QCOMPARE(list->findChildren<EventBanner*>().size(), 3);
            QVERIFY(!list->findChild<QLabel*>("event-ownDeliveryAsk-o-2"));
            QVERIFY(list->findChild<QLabel*>("event-ownDeliveryAsk-o-3"));
            QVERIFY(list->findChild<QLabel*>("event-ownDeliveryAsk-o-5"));
            QCOMPARE(textIn(list, "events-more"), more);
        }
    }

    // A strip that comes above the More page while the user aims at "Language" leaves the list
    // where it is: the press opens what was aimed at, never the entry above it, which the strip
    // brings under the pointer once the pointer has left.
    void moreEntriesHoldStillUnderTheAimingPointer()
    {
        HomeRig rig;
        // Tall enough for the owner's whole More page, "Sign out" included.
        HomeScreen& home = rig.open({1400, 1250});
        QVERIFY(rig.known());
        home.select(kMoreTab);
        QTRY_VERIFY(!home.rebuildPending());
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        settleLayouts(&home);
        auto* language = home.findChild<ListRow*>(MorePage::languageKey);
        QVERIFY(language);
        const QPoint aim = language->mapTo(&home, language->rect().center());
        QSignalSpy languageClicks(language, &ListRow::clicked);
        QWindow* window = home.windowHandle();
        QTest::mouseMove(&home, aim);

        // A delivery asks for the restaurant's own driver: its banner waits.
        rig.setOrders({ownDeliveryAskJson("o-1", "101")});
        QTRY_COMPARE(home.orders().events().size(), 1);
        QTRY_VERIFY(!home.rebuildPending());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(language->mapTo(&home, language->rect().center()), aim);
        // "Language" opens its menu, which runs a loop of its own: it is closed as soon as it shows.
        QMenu* languages = home.findChild<LanguageMenu*>(QStringLiteral("language-menu"))->languages();
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, languages, [languages] {
            if (languages->isVisible())
                languages->close();
        });
        closer.start();
        QTest::mousePress(window, Qt::LeftButton, {}, aim);
        QTest::mouseRelease(window, Qt::LeftButton, {}, aim);
        closer.stop();
        QCOMPARE(languageClicks.size(), 1);

        // Once the pointer has gone, the banner shows and the list makes room for it.
        QTest::mouseMove(&home, QPoint(-20, -20));
        auto* events = home.findChild<QWidget*>("home-events");
        QTRY_VERIFY(events->isVisible());
        QTRY_VERIFY(language->mapTo(&home, language->rect().center()).y() >= aim.y() + events->height());
    }

    // Without today's figures every tile shows a dash.
    void figuresWithoutASummaryShowDashes()
    {
        HomeRig rig;
        rig.server.on("GET", "/organizations/{id}/today", FakeResponse::error(500, "BOOM"));
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        QTRY_VERIFY(rig.server.count("GET", "/organizations/r-1/today") >= 1);
        QTRY_VERIFY(!home.shop()->refreshing());
        for (const char* key : {"sales-today", "ind-orders", "ind-prep", "ind-rating"}) {
            auto* value = home.findChild<BidiText*>(key);
            QVERIFY2(value, key);
            QCOMPARE(value->text(), QStringLiteral("—"));
        }
        rig.server.on("GET", "/organizations/{id}/today",
                      FakeResponse::json(QJsonObject{{"salesMinor", 1845000}, {"ordersCount", 23}}));
        home.select(kOrdersTab);
        QTRY_COMPARE(home.findChild<BidiText*>("ind-orders")->text(), QStringLiteral("\u206623\u2069"));
        QCOMPARE(home.findChild<BidiText*>("ind-prep")->text(), QStringLiteral("—"));
    }

    // Away from the orders: the urgent bar and the event banners above the More page, one in
    // front of the other, each in turn.
    void bannerScreens_data() { addScreenRows(); }
    void bannerScreens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        ThemedHomeRig rig(code, brightness);
        rig.setOrders({orderJson("o-1", "4101", "PLACED"), ownDeliveryAskJson("o-2", "4102")});
        HomeScreen& home = rig.open({1280, 720});
        QVERIFY(rig.known());
        home.select(kMoreTab);
        auto* banners = home.findChild<HomeBanners*>();
        QTRY_COMPARE(banners->behind(), 1);
        QStringList shown;
        for (int turn = 0; turn < 2; ++turn) {
            QWidget* front = banners->front();
            QVERIFY(front && front->isVisible());
            shown << front->objectName();
            QVERIFY(saveScreen(&home, QStringLiteral("home_banners_%1_%2").arg(QTest::currentDataTag(), shown.last())));
            banners->findChild<QAbstractButton*>("banners-next")->click();
        }
        shown.sort();
        QCOMPARE(shown, (QStringList{"home-events", "urgent-order-bar"}));
    }

    // On a counter's screen, 768 pixels high, with three banners up over the More page, the home asks
    // for no more room than the screen has, whatever is kept below the page shown (the counter with a
    // full cart is the tallest page): opening More leaves it its size, and what does not fit scrolls
    // inside it.
    void theHomeFitsAScreen768High_data() { addScreenRows(); }
    void theHomeFitsAScreen768High()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        ThemedHomeRig rig(code, brightness);
        QTemporaryDir folder;
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"})});
        // Not on the map yet, a new order waiting and a delivery asking for a driver: three strips.
        rig.server.on("GET", "/organizations/{org}/delivery-settings", FakeResponse::json(QJsonObject{}));
        rig.setOrders({orderJson("o-1", "4101", "PLACED"), ownDeliveryAskJson("o-2", "4102")});
        HomeServices services = rig.services();
        services.dataFolder = folder.path();
        rig.home = std::make_unique<HomeScreen>(rig.controller(), rig.locale, rig.selection, services);
        HomeScreen& home = *rig.home;
        const QSize screen(1366, 768);
        home.resize(screen);
        home.show();
        QVERIFY(rig.known());
        home.select(kPosTab);
        PosController* pos = home.session().find<PosController>();
        QVERIFY(pos);
        QTRY_VERIFY(!pos->loading());
        for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
            CartLine line = *directLine(MenuItem::fromJson(QJsonObject{
                {"id", id}, {"name", QJsonObject{{"ar", "طبق"}}}, {"sizes", QJsonArray{QJsonObject{{"id", "s"}}}}}));
            line.note = QStringLiteral("sans oignons");
            pos->addLine(line);
        }
        pos->setDiscount(DiscountDraft::ofPercent(10, QStringLiteral("fidèle")));
        QTRY_VERIFY(visibleIn(&home, "pos-discount-amount"));

        home.select(kMoreTab);
        QTRY_COMPARE(home.findChild<HomeBanners*>()->behind(), 2);
        QVERIFY(saveScreen(&home, QStringLiteral("home-more-768-") + QTest::currentDataTag()));
        QVERIFY2(home.minimumSizeHint().height() <= screen.height(),
                 qPrintable(QString::number(home.minimumSizeHint().height())));
        QCOMPARE(home.size(), screen);
        // The More page's list is longer than the room left: it scrolls.
        auto* list = home.findChild<QWidget*>("page-more")->findChild<QScrollArea*>();
        QVERIFY(list && list->verticalScrollBar()->maximum() > 0);
    }

    void switcherListsTheRestaurantsAndSelects()
    {
        MemoryPreferences prefs;
        RestaurantSelection selection(prefs, std::nullopt);
        RestaurantRef first{"r-1", "مطعم الأصالة", {{"fr", "Restaurant El Assala"}}, {}};
        RestaurantRef second{"r-2", "", {}, {}};
        QWidget host;
        auto shown = start(showRestaurantSwitcher(&host, "fr", "r-1", {first, second}, &selection));
        RestaurantSwitcher* sheet = nullptr;
        QTRY_VERIFY((sheet = host.findChild<RestaurantSwitcher*>()));
        QCOMPARE(sheet->findChild<QAbstractButton*>("switch-r-1")->text(), QStringLiteral("Restaurant El Assala"));
        // A restaurant without a name is listed by its id.
        QCOMPARE(sheet->findChild<QAbstractButton*>("switch-r-2")->text(), QStringLiteral("r-2"));
        QCOMPARE(RestaurantSwitcher::rowName("ar", first), QStringLiteral("مطعم الأصالة"));
        sheet->findChild<QAbstractButton*>("switch-r-2")->click();
        VM_AWAIT(shown);
        QCOMPARE(selection.id(), std::optional<QString>("r-2"));
    }
};

QTEST_MAIN(HomeScreenTest)
#include "home_screen_test.moc"
