/*
 * Drives the real More page over a fake server and checks which rows a set of roles sees, what a
 * click on a row opens and which requests follow. A test builds its own MoreRig, whose constructor
 * signs in, registers server answers and waits for the restaurant to resolve. The test then adds
 * answers of its own and calls open() with the roles, which fills the controller set, builds the
 * session, the context and the page, and shows them in a navigator. Clicks are judged by the
 * navigator's top screen and by the requests the fake server counted. Answers come through the
 * event loop, so checks that depend on them wait with the QTRY macros.
 */
#include "tests/auth/core/auth_rig.h"
#include "tests/restaurant/orders/history/history_fixture.h"
#include "tests/restaurant/shell/session/fast_home_services.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_auth/domain/verify_display.h"
#include "velmora_auth/state/auth_controller.h"
#include "velmora_auth/ui/account_deletion_tile.h"
#include "velmora_auth/ui/legal_links_tiles.h"
#include "velmora_auth/ui/phone_change_screen.h"
#include "velmora_auth/ui/phone_change_tile.h"
#include "velmora_foundation/core/platform/alert_sound.h"
#include "velmora_foundation/core/platform/browser_notifier.h"
#include "velmora_foundation/core/platform/screen_wake_lock.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/ui/language_menu.h"
#include "velmora_foundation/ui/list_row.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_plans/ui/account_page.h"
#include "velmora_plans/ui/fines_page.h"
#include "velmora_restaurant/finance/state/aggregate_controller.h"
#include "velmora_restaurant/finance/ui/aggregate_host.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/data/prefs_alert_memory.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/history_controller.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/alert_settings_page.h"
#include "velmora_restaurant/orders/ui/customer_complaint_dialog.h"
#include "velmora_restaurant/orders/ui/history_page.h"
#include "velmora_restaurant/orders/ui/history_tile.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/more_page.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/agent_help_page.h"
#include "velmora_restaurant/shop/ui/delivery_settings_page.h"
#include "velmora_restaurant/shop/ui/profile_page.h"
#include "velmora_restaurant/shop/ui/restaurant_settings_page.h"
#include "velmora_restaurant/tables/data/tables_api.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/tables_entry.h"
#include "velmora_restaurant/team/data/reviews_api.h"
#include "velmora_restaurant/team/data/staff_api.h"
#include "velmora_restaurant/team/state/reviews_controller.h"
#include "velmora_restaurant/team/state/staff_controller.h"

#include <QJsonArray>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const Tokens kTokens{"A1", "R1"};
// The phone is the number the phone change test expects on the tile before the change, so the two
// must stay the same constant.
const Profile kProfile{{"id", "u1"}, {"phone", kOwnerPhone}};

// Reports success for play and unlock, so the alert code gets no sound failure to react to while
// nothing is heard.
class SilentSound final : public AlertSound
{
public:
    bool play(AlertTone, double) override { return true; }
    void stop() override {}
    QCoro::Task<bool> unlock() override { co_return true; }
    void setNewOrderTone(NewOrderTone) override {}
};

// Permission is already granted and cannot be asked for, a consistent pair: the alert settings
// open in a state where there is nothing left to request.
class QuietNotifier final : public BrowserNotifier
{
public:
    QString permission() const override { return QStringLiteral("granted"); }
    bool canRequestPermission() const override { return false; }
    QString requestPermission() override { return QStringLiteral("granted"); }
    void show(const QString&, const QString&) override {}
};

class NoWakeLock final : public ScreenWakeLock
{
public:
    void enable() override {}
    void disable() override {}
};

// The roles here are those the server lists for the restaurant. They are separate from the roles
// given to open(), which decide the page's permissions: a test of a manager still gets a list that
// says OWNER.
QJsonObject restaurant(const QString& id, const QString& name, const QStringList& roles)
{
    return QJsonObject{{"id", id},
                       {"kind", "RESTAURANT"},
                       {"status", "ACTIVE"},
                       {"displayName", name},
                       {"myRoles", QJsonArray::fromStringList(roles)}};
}

// A home's worth of controllers over the fake platform, signed in, with the More page in a
// navigator.
struct MoreRig
{
    // Members are built from those above them, so the declaration order is also the construction
    // order: the API objects need the client of auth, the controllers need the API objects, and
    // the alert platform needs the memory.
    ThemedScreen themed;
    AuthRig auth;
    HomeApis apis{auth.client, auth.store};
    // A reference into the set of apis, which therefore has to be declared first. get()
    // dereferences what it finds, so the type asked for must be among those the run makes.
    OrdersApi& ordersApi{apis.get<OrdersApi>()};
    BoardReadApis reads{auth.client};
    MemoryPreferences preferences;
    PrefsAlertMemory memory{preferences, auth.clock};
    NewOrderTracker tracker{memory};
    // The id r1 is repeated in the history, the selection and open(). It is also the first id in
    // the answer to /organizations/mine and the one in the request paths the tests count, so
    // change them together.
    OrdersController orders{ordersApi, reads.reads(), QStringLiteral("r1"), tracker};
    AlertPrefs prefs{preferences};
    // Shares its memory with the tracker above, so both work on the same record of alerts.
    AlertPlatform platform{std::make_unique<SilentSound>(), std::make_unique<QuietNotifier>(),
                           std::make_unique<NoWakeLock>(), memory};
    AlertController alerts{platform, prefs};
    HistoryController history{ordersApi, QStringLiteral("r1")};
    ShopController shop{apis.get<ShopApi>()};
    RestaurantSelection selection{preferences, QStringLiteral("r1")};
    // The controllers the features' entries find, as a home's session holds them.
    ObjectSet controllers;
    // Stays null unless open() is asked for tables; the destructor checks for that.
    std::unique_ptr<TablesController> tables;
    // The team's: the staff for everyone, the reviews for those who manage.
    std::unique_ptr<StaffController> staff;
    // Null for roles that do not manage, such as WAITER and CASHIER.
    std::unique_ptr<ReviewsController> reviews;
    std::unique_ptr<FeatureSession> session;
    // Built from *session, so it is declared after it and destroyed before it.
    std::unique_ptr<HomeContext> context;
    std::unique_ptr<Navigator> navigator;
    // Null until open() runs. The rig does not delete it but hands it to the navigator, so it must
    // not be used once the navigator is reset.
    MorePage* page{nullptr};
    // Counts how often the page asked the home for the tables tab; requests for other tabs add 0.
    int tablesOpened{0};

    // The stored session and the server's answers come before auth.controller() and
    // orders.start(), so that the requests these send already find something to read. With
    // phoneChange false the server does not offer the change of number.
    MoreRig(const QString& code, VmBrightness brightness, int restaurants = 1, bool phoneChange = true)
        : themed{code, brightness}
    {
        auth.storeSession(kTokens, kProfile);
        auth.server.on("GET", "/auth/methods",
                       FakeResponse::json(QJsonObject{{"verification", "otp"}, {"phoneChange", phoneChange}}));
        QJsonArray mine{restaurant("r1", "مطعم الياسمين", {"OWNER"})};
        // One restaurant gives the list r1; two or more give r1 and r2, so a value of 3 would
        // still list two.
        if (restaurants > 1)
            mine.append(restaurant("r2", "Pizzeria El Bahia", {"OWNER"}));
        auth.server.on("GET", "/organizations/mine", FakeResponse::json(mine));
        auth.server.on("GET", "/organizations/{id}/orders", FakeResponse::json(QJsonArray{}));
        auth.server.on("GET", "/organizations/{id}/menu", FakeResponse::json(QJsonObject{}));
        auth.server.on("GET", "/organizations/{id}/orders-history", FakeResponse::json(historyAnswer(1, 1)));
        auth.controller();
        orders.start();
        // Runs the event loop for up to 5 seconds. A timeout only warns and the test goes on, so
        // when a later check fails, look for this warning first.
        if (!QTest::qWaitFor([this] { return orders.restaurant().has_value(); }, 5000))
            qWarning("the restaurant did not resolve");
    }
    // The short form: light theme, with the phone change offered. An int as second argument
    // selects it, a VmBrightness the one above.
    explicit MoreRig(const QString& code = QStringLiteral("en"), int restaurants = 1)
        : MoreRig(code, VmBrightness::light, restaurants)
    {
    }
    ~MoreRig()
    {
        // The page was built from the controllers and the context, so the widgets go while those
        // still exist.
        navigator.reset();
        if (tables)
            tables->dispose();
        // Disposed before the wait below: a board that went on polling could keep the client from
        // becoming idle.
        orders.dispose();
        // The requests left on their way land before the client goes.
        const bool landed = waitUntilIdle(auth.client, 5000);
        // The result is dropped on purpose: after 5 seconds the rig is torn down whether or not
        // the client became idle.
        Q_UNUSED(landed);
    }

    // Call it once per rig, after the test has registered its own answers. The steps build on each
    // other: the set of controllers, then the session over it, the context over the session, and
    // the page over the context. Features find their controllers in the set, so leaving one out is
    // how a test hides its entries.
    MorePage& open(const QStringList& roles, bool withTables = false, bool withShop = true)
    {
        controllers.add(orders);
        controllers.add(alerts);
        controllers.add(history);
        // These preferences come out of the orders controller and are not a member of the rig, so
        // they depend on orders staying alive.
        controllers.add(orders.receiptPrefs());
        if (withShop)
            controllers.add(shop);
        // The tables' entry shows for those who have the tables page.
        if (withTables) {
            tables = std::make_unique<TablesController>(apis.get<TablesApi>(), QStringLiteral("r1"));
            controllers.add(*tables);
        }
        staff = std::make_unique<StaffController>(apis.get<StaffApi>(), QStringLiteral("r1"));
        controllers.add(*staff);
        // The same manage() rule that the permissions give the page: OWNER and MANAGER get the
        // reviews controller, and with it the reviews row that entriesByRole expects.
        if (Permissions(roles).manage()) {
            reviews = std::make_unique<ReviewsController>(apis.get<ReviewsApi>(), QStringLiteral("r1"));
            controllers.add(*reviews);
        }
        // The entries get the real system clock here, while the alert memory runs on the clock of
        // auth.
        session =
            std::make_unique<FeatureSession>(FeatureSession{QStringLiteral("r1"), Permissions(roles), apis.set,
                                                            controllers, themed.locale, preferences, Clock::system()});
        // Stands in for the home around the page: it gives the restaurant's name, counts requests
        // for the tables tab instead of switching tabs, and returns a shown widget unchanged. The
        // tab callback captures the rig, which must stay where it is.
        context =
            std::make_unique<HomeContext>(HomeContext{*session, nullptr, [] { return QStringLiteral("مطعم الياسمين"); },
                                                      [this](HomeTab tab) { tablesOpened += tab == kTablesTab; },
                                                      nullptr, [](const QString&, QWidget* shown) { return shown; }});
        // The permissions are made from the same roles as the session's, so the page and the
        // features' entries agree on what the user may do.
        MorePage::Inputs inputs{*auth.auth, themed.locale, selection,   Permissions(roles),
                                orders,     *context,      homeTiles(), QStringLiteral("مطعم الياسمين")};
        page = new MorePage(inputs);
        // Set only now because the two need each other: the page is built from the context, and
        // the context's home is the page.
        context->home = page;
        // The page is the bottom of the stack and does not count in depth(): the tests expect 0
        // with the page alone and 1 after one screen opens.
        navigator = std::make_unique<Navigator>(page);
        // A real size and show() let the layouts run, which gives rows the heights and positions
        // that mouse clicks need.
        navigator->resize(760, 1100);
        navigator->show();
        return *page;
    }
    bool shows(const QString& key) const { return visibleIn(page, key); }
    // The rows shown, by key, top to bottom.
    QStringList rows() const
    {
        QStringList keys;
        for (ListRow* row : page->findChildren<ListRow*>()) {
            // Two ways of being hidden count: a row hidden in Qt's sense, and a row folded to a
            // maximum height of 0, which Qt still calls visible. The phone change tile is absent
            // from the list until it unfolds.
            if (row->isVisibleTo(page) && row->maximumHeight() > 0)
                keys.append(row->objectName());
        }
        return keys;
    }
};

} // namespace

// Test slots build their own rig on the stack, so controllers, preferences and server answers do
// not pass from one test to the next.
class MorePageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // The expected lists are compared whole, so a new, missing or moved row fails here. A second
    // restaurant adds the switch row for the waiter as well, but the reports of all restaurants
    // only for the owner.
    void entriesByRole_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<int>("restaurants");
        QTest::addColumn<bool>("tables");
        QTest::addColumn<QStringList>("expected");
        const QStringList tail{"delete-account-tile", "more-language", "logout-button"};
        QTest::newRow("waiter") << QStringList{"WAITER"} << 1 << false
                                << (QStringList{"more-alerts", "more-switch"} + tail);
        QTest::newRow("waiter, two restaurants, tables")
            << QStringList{"WAITER"} << 2 << true
            << (QStringList{"more-tables", "more-alerts", "more-switch-restaurant", "more-switch"} + tail);
        QTest::newRow("cashier") << QStringList{"CASHIER"} << 1 << false
                                 << (QStringList{"more-alerts", "more-history", "more-switch"} + tail);
        // These 14 rows plus the 3 of the tail make the manager's 17; the owner has the phone
        // change tile between them, which makes 18.
        const QStringList managing{"more-settings",   "more-alerts",  "more-history",     "more-fines",
                                   "more-agent-help", "more-account", "more-reviews",     "more-staff",
                                   "more-switch",     "more-profile", "more-auto-accept", "more-hours",
                                   "more-delivery",   "more-receipt"};
        QTest::newRow("manager") << QStringList{"MANAGER"} << 1 << false << (managing + tail);
        QTest::newRow("owner") << QStringList{"OWNER"} << 1 << false
                               << (managing + QStringList{"phone-change-tile"} + tail);
        // Written out because the extra rows fall inside the managing list: the tables come first,
        // and the switch and the reports follow the account. That makes 21 rows with the tail.
        QTest::newRow("owner, two restaurants, tables")
            << QStringList{"OWNER"} << 2 << true
            << (QStringList{"more-tables", "more-settings", "more-alerts", "more-history", "more-fines",
                            "more-agent-help", "more-account", "more-switch-restaurant", "more-aggregate",
                            "more-reviews", "more-staff", "more-switch", "more-profile", "more-auto-accept",
                            "more-hours", "more-delivery", "more-receipt", "phone-change-tile"} +
                tail);
    }
    void entriesByRole()
    {
        QFETCH(QStringList, roles);
        QFETCH(int, restaurants);
        QFETCH(bool, tables);
        QFETCH(QStringList, expected);
        MoreRig t{QStringLiteral("en"), restaurants};
        MorePage& page = t.open(roles, tables);
        // The tile unfolds once the answer about the sign-in methods is in. Without this wait the
        // owner's list could be read too early and lack it.
        if (roles.contains("OWNER"))
            QTRY_VERIFY(find<PhoneChangeTile>(&page, PhoneChangeTile::key)->methods().has_value());
        QCOMPARE(t.rows(), expected);
        // Checked apart, since the expected lists do not name the legal links.
        QVERIFY(t.shows(LegalLinksTiles::privacyKey));
        if (tables) {
            // This row opens no screen on the navigator; it asks the home for its tables tab,
            // which the rig counts.
            QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-tables")), Qt::LeftButton);
            QCOMPARE(t.tablesOpened, 1);
        }
    }

    // All restaurants reports: for those who manage here and work in two restaurants or more; it
    // totals the restaurants of the list the user manages.
    void allRestaurantsReports_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<int>("restaurants");
        QTest::addColumn<bool>("shown");
        QTest::newRow("owner of one") << QStringList{"OWNER"} << 1 << false;
        QTest::newRow("owner of two") << QStringList{"OWNER"} << 2 << true;
        QTest::newRow("manager of two") << QStringList{"MANAGER"} << 2 << true;
        QTest::newRow("waiter, two restaurants") << QStringList{"WAITER"} << 2 << false;
    }
    void allRestaurantsReports()
    {
        QFETCH(QStringList, roles);
        QFETCH(int, restaurants);
        QFETCH(bool, shown);
        MoreRig t{QStringLiteral("fr"), restaurants};
        MorePage& page = t.open(roles);
        // The row's presence needs no wait: the rig has resolved the restaurants before the page
        // is built.
        QCOMPARE(t.rows().contains("more-aggregate"), shown);
        if (!shown)
            return;
        auto* entry = find<ListRow>(&page, QStringLiteral("more-aggregate"));
        QCOMPARE(entry->title(), QStringLiteral("Rapports de tous les restaurants"));
        // Registered before the click, as the opened screen starts loading by itself.
        t.auth.server.on("GET", "/organizations/{id}/reports/sales", FakeResponse::json(QJsonObject{}));
        QTest::mouseClick(entry, Qt::LeftButton);
        auto* host = qobject_cast<AggregateHost*>(t.navigator->top());
        QVERIFY(host);
        QCOMPARE(host->title(), QStringLiteral("Rapports de tous les restaurants"));
        QStringList totalled;
        for (const RestaurantRef& restaurant : host->controller().restaurants())
            totalled.append(restaurant.id);
        // Both ids are expected for the manager too, because the server's list names the user
        // OWNER of both restaurants whatever roles open() was given.
        QCOMPARE(totalled, (QStringList{"r1", "r2"}));
        // The request for r2 shows that the reports reach past the current restaurant r1.
        QTRY_COMPARE(t.auth.server.count("GET", "/organizations/r2/reports/sales"), 1);
    }

    // The whole language row opens the language menu, not only its globe.
    void theLanguageRowOpensTheMenu()
    {
        MoreRig t{QStringLiteral("en"), 1};
        MorePage& page = t.open({"WAITER"});
        auto* languages = find<LanguageMenu>(&page, QStringLiteral("language-menu"));
        QVERIFY(languages);
        // Set through a reference by the timer's callback. The timer is armed before the click,
        // since the click may not return until the menu has closed.
        bool opened = false;
        // The menu runs its own loop while open: it is looked at, then closed, from inside it.
        QTimer::singleShot(0, languages->languages(), [&opened, menu = languages->languages()] {
            opened = menu->isVisible();
            menu->close();
        });
        // Clicks near the row's top left corner instead of the default centre, so a row that
        // reacts only at its globe would not pass.
        QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-language")), Qt::LeftButton, {}, QPoint(20, 10));
        QTRY_VERIFY(opened);
    }

    void phoneChangeHiddenWhenNotOffered()
    {
        MoreRig t{QStringLiteral("en"), VmBrightness::light, 1, false};
        MorePage& page = t.open({"OWNER"});
        // The answer must be in before the row's absence means anything: the tile is folded before
        // that too, and the check would pass without testing the server's refusal.
        QTRY_VERIFY(find<PhoneChangeTile>(&page, PhoneChangeTile::key)->methods().has_value());
        QVERIFY(!t.rows().contains("phone-change-tile"));
    }

    // A confirmed phone change reaches the signed-in user; the More page's tiles and the screens
    // they open then know the new number, without a restart.
    void phoneChangeReachesTheTilesAndScreens()
    {
        MoreRig t;
        MorePage& page = t.open({"OWNER"});
        auto* tile = find<PhoneChangeTile>(&page, PhoneChangeTile::key);
        QTRY_VERIFY(tile->methods().has_value());
        // Offered, the tile opens to its height with the page's next layout: only then can it be clicked.
        QTRY_VERIFY(tile->height() > 0);
        // The tile shows the number in local form, so the expected text goes through the same
        // localPhone().
        QCOMPARE(tile->subtitle(), localPhone(kOwnerPhone));
        const QString changed = QStringLiteral("+213666777888");
        // Adopts a session for the same user u1 with a new number, as a confirmed change would.
        // The next check does not wait, so the tile has to follow within this call.
        t.auth.auth->adoptV2Session(sessionAnswer("u1", changed));
        QCOMPARE(tile->subtitle(), localPhone(changed));

        QTest::mouseClick(tile, Qt::LeftButton);
        auto* screen = qobject_cast<PhoneChangeScreen*>(t.navigator->top());
        QVERIFY(screen);
        QCOMPARE(find<QLabel>(screen, PhoneChangeScreen::currentKey)->text(), localPhone(changed));
        Navigator::pop(screen);

        QTest::mouseClick(find<AccountDeletionTile>(&page, AccountDeletionTile::key), Qt::LeftButton);
        auto* deletion = qobject_cast<AccountDeletionScreen*>(t.navigator->top());
        QVERIFY(deletion);
        // The deletion screen holds the number as the platform writes it, not in the local form
        // the tiles show.
        QCOMPARE(deletion->controller().phone(), std::optional(changed));
    }

    // The shop's pages need the shop: without it an owner sees none of their entries.
    void shopEntriesNeedTheShop()
    {
        // Rows such as the receipt, the fines and the account are left out, since they do not
        // depend on the shop controller.
        const QStringList shopRows{"more-settings",    "more-agent-help", "more-profile",
                                   "more-auto-accept", "more-hours",      "more-delivery"};
        MoreRig without{QStringLiteral("en")};
        without.open({"OWNER"}, false, false);
        for (const QString& key : shopRows)
            QVERIFY2(!without.rows().contains(key), qPrintable(key));
        // The second half guards the first: with the shop in the set the details row is there, so
        // its absence above comes from the missing shop and not from a misspelt key.
        MoreRig with{QStringLiteral("en")};
        with.open({"OWNER"}, false, true);
        QCOMPARE(find<ListRow>(with.page, QStringLiteral("more-profile"))->title(),
                 QStringLiteral("Restaurant details (name, address, phone)"));
    }

    // Each opens its page for the current restaurant.
    void opensTheDetailsAndHelpPages()
    {
        MoreRig t;
        t.auth.server.on("GET", "/organizations/{id}/help-requests",
                         FakeResponse::json(QJsonObject{{"agent", QJsonValue::Null}}));
        // Answers are registered for any {id}, while the counts below name r1; this is what proves
        // that the pages ask for the current restaurant.
        t.auth.server.on("GET", "/organizations/{id}/profile-requests", FakeResponse::json(QJsonObject{}));
        MorePage& page = t.open({"OWNER"}, false, true);
        QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-agent-help")), Qt::LeftButton);
        QVERIFY(qobject_cast<AgentHelpPage*>(t.navigator->top()));
        QTRY_COMPARE(t.auth.server.count("GET", "/organizations/r1/help-requests"), 1);
        Navigator::pop(t.navigator->top());
        // Waits until the closed screen has left the stack, so that the next click reaches the
        // More page and top() is the new screen.
        QTRY_COMPARE(t.navigator->depth(), 0);
        QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-profile")), Qt::LeftButton);
        QVERIFY(qobject_cast<ProfilePage*>(t.navigator->top()));
        QTRY_COMPARE(t.auth.server.count("GET", "/organizations/r1/profile-requests"), 1);
    }

    // The fines and the account statement, each of the current restaurant.
    void opensTheFinesAndTheAccount()
    {
        MoreRig t;
        t.auth.server.on("GET", "/organizations/{id}/fines", FakeResponse::json(QJsonObject{{"fines", QJsonArray{}}}));
        // The statement is answered with an error on purpose: the test needs the page to open and
        // ask once, not to show figures.
        t.auth.server.on("GET", "/organizations/{id}/account-statement", FakeResponse::error(503, "DOWN"));
        MorePage& page = t.open({"MANAGER"});
        QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-fines")), Qt::LeftButton);
        QVERIFY(qobject_cast<FinesPage*>(t.navigator->top()));
        QTRY_COMPARE(t.auth.server.count("GET", "/organizations/r1/fines"), 1);
        Navigator::pop(t.navigator->top());
        QTRY_COMPARE(t.navigator->depth(), 0);
        QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-account")), Qt::LeftButton);
        QVERIFY(qobject_cast<AccountPage*>(t.navigator->top()));
        QTRY_COMPARE(t.auth.server.count("GET", "/organizations/r1/account-statement"), 1);
    }

    // Uses a waiter, the role with the fewest rows, because the alert settings are open to those
    // who do not manage too.
    void opensAlertSettings()
    {
        MoreRig t;
        MorePage& page = t.open({"WAITER"});
        QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-alerts")), Qt::LeftButton);
        QCOMPARE(t.navigator->depth(), 1);
        QVERIFY(qobject_cast<AlertSettingsPage*>(t.navigator->top()));
    }

    void opensTheRestaurantAndDeliverySettings()
    {
        MoreRig t;
        MorePage& page = t.open({"MANAGER"});
        QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-settings")), Qt::LeftButton);
        QCOMPARE(t.navigator->depth(), 1);
        auto* settings = qobject_cast<RestaurantSettingsPage*>(t.navigator->top());
        QVERIFY(settings);
        // The same name is in the server's list, the context and the page's inputs, so this check
        // does not tell which of them the settings page reads.
        QCOMPARE(find<QLabel>(settings, RestaurantSettingsPage::nameKey)->text(), QStringLiteral("مطعم الياسمين"));
        Navigator::pop(settings);
        QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-delivery")), Qt::LeftButton);
        QVERIFY(qobject_cast<DeliverySettingsPage*>(t.navigator->top()));
    }

    // Pages are named by class name so that one test body serves them without their headers. Qt's
    // class names include the namespace, so velmora:: has to be part of the text.
    void opensTheManagersPages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        QTest::newRow("receipt") << QStringLiteral("more-receipt") << "velmora::ReceiptSettingsPage";
        QTest::newRow("auto-accept") << QStringLiteral("more-auto-accept") << "velmora::AutoAcceptPage";
        QTest::newRow("hours") << QStringLiteral("more-hours") << "velmora::HoursPage";
    }
    void opensTheManagersPages()
    {
        QFETCH(QString, key);
        QFETCH(QString, page);
        MoreRig t;
        MorePage& more = t.open({"MANAGER"});
        QTest::mouseClick(find<ListRow>(&more, key), Qt::LeftButton);
        QCOMPARE(t.navigator->depth(), 1);
        QCOMPARE(QString::fromLatin1(t.navigator->top()->metaObject()->className()), page);
    }

    // History opens in a titled page; a past delivery completed within 48 hours opens in the
    // detail screen with the complaint button for an owner.
    void opensHistoryAndTheComplaint()
    {
        MoreRig t;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QJsonObject order = historyOrder("h-5", "COMPLETED", 185000, "DELIVERY");
        // 3600 seconds back is one hour before the real time, well inside the 48 hours in which a
        // complaint is possible.
        order.insert("completedAt", now.addSecs(-3600).toString(Qt::ISODate));
        // Replaces the history answer the rig's constructor registered, and does so before the
        // page opens so that the list holds h-5.
        t.auth.server.on("GET", "/organizations/{id}/orders-history",
                         FakeResponse::json(QJsonObject{{"total", 1}, {"orders", QJsonArray{order}}}));
        // Installs the factory that gives the detail screen its complaint button; without it the
        // screen has no such button to find.
        installCustomerComplaint(&t.themed.locale);
        MorePage& page = t.open({"OWNER"});
        QTest::mouseClick(find<ListRow>(&page, QStringLiteral("more-history")), Qt::LeftButton);
        auto* titled = qobject_cast<TitledPage*>(t.navigator->top());
        QVERIFY(titled);
        QCOMPARE(titled->title(), QStringLiteral("History"));
        HistoryTile* tile = nullptr;
        // The lookup is repeated on each try, because the tile exists only after the history has
        // loaded. The outer parentheses keep the assignment and its test one macro argument.
        QTRY_VERIFY((tile = find<HistoryTile>(titled, "history-order-h-5")) && tile->isVisibleTo(titled));
        QTest::mouseClick(tile, Qt::LeftButton);
        // Depth 2 means the detail screen lies over the history page and has not replaced it.
        QTRY_COMPARE(t.navigator->depth(), 2);
        auto* detail = qobject_cast<OrderDetailScreen*>(t.navigator->top());
        QVERIFY(detail && detail->isHistory());
        QVERIFY(find<CustomerComplaintButton>(detail, CustomerComplaintButton::key));
        // The factory is static and would outlive this rig and its locale, so it is cleared for
        // the tests that follow.
        OrderDetailScreen::setComplaintButtonFactory({});
    }

    void signOutAndItsBusyState()
    {
        MoreRig t;
        // Held unanswered, the sign-out stays under way long enough to look at the row in its busy
        // state.
        t.auth.server.holdAll("POST", "/auth/logout");
        MorePage& page = t.open({"WAITER"});
        auto* logout = find<ListRow>(&page, MorePage::logoutKey);
        QVERIFY(logout->isEnabled());
        QTest::mouseClick(logout, Qt::LeftButton);
        // Either sign will do: the controller may turn busy before its request has reached the
        // server.
        QTRY_VERIFY(t.auth.auth->busy() || t.auth.server.pending().size() == 1);
        if (t.auth.auth->busy()) {
            QVERIFY(!logout->isEnabled());
            // Qt gives no clicks to a disabled widget, so this second click must not send another
            // sign-out; the count of 1 at the end confirms it.
            QTest::mouseClick(logout, Qt::LeftButton);
        }
        QTRY_COMPARE(t.auth.server.pending().size(), 1);
        // Lets the held request finish; only after this answer is the user expected to be gone.
        t.auth.server.pending().at(0)->respond(FakeResponse::empty(204));
        QTRY_VERIFY(!t.auth.auth->user());
        QCOMPARE(t.auth.server.count("POST", "/auth/logout"), 1);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // An owner with two restaurants and the tables gives the longest list the tests know, so
        // the pictures cover the most rows.
        MoreRig t{code, brightness, 2};
        MorePage& page = t.open({"OWNER"}, true);
        // Waits for the phone change tile to unfold, or the picture would depend on how fast the
        // answer came.
        QTRY_VERIFY(t.rows().contains("phone-change-tile"));
        QCOMPARE(page.layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The data row's tag goes into the name, which keeps the pictures of different languages
        // and themes apart.
        QVERIFY(saveScreen(t.navigator.get(), QStringLiteral("more_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

// The page is made of widgets, so the test needs the application object with a GUI that this macro
// creates.
QTEST_MAIN(MorePageTest)
#include "more_page_test.moc"
