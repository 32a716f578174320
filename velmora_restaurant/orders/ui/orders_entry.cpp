/*
 * Joins the orders to the app's session and home. The feature entry at the end lists what is made
 * and read and names the functions to call: begin makes the board's controllers, start adds
 * history and printing, and the rest build and refresh the tab, banners and pages. These functions
 * share no variables of their own; they meet through the session's controller set, where each
 * looks up what it needs. A lookup may come back null, and the part that depends on it is then
 * left out. The controllers belong to the session, while the widgets only refer to them.
 */
#include "velmora_restaurant/orders/ui/orders_entry.h"

#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/menu/l10n/inventory_strings.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/data/fines_read.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/l10n/orders_entry_texts.h"
#include "velmora_restaurant/orders/state/accept_printing.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/fines_link.h"
#include "velmora_restaurant/orders/state/history_controller.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/alert_banners.h"
#include "velmora_restaurant/orders/ui/alert_settings_page.h"
#include "velmora_restaurant/orders/ui/event_banner_list.h"
#include "velmora_restaurant/orders/ui/history_page.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"
#include "velmora_restaurant/orders/ui/orders_page.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QLayout>

#include <QPointer>

namespace velmora {

// Declared by name only: the entry lists these two among its reads and nothing here calls them.
class KitchenController;
class PrintService;

namespace {

// The board and its alerts exist from the session's first moment: the board is what finds the
// restaurant. They load this computer's settings now and poll once the shell has joined them to
// the connection.
void begin(FeatureBeginning& session)
{
    auto* platform = session.services.find<AlertPlatform>();
    auto* api = session.services.find<OrdersApi>();
    auto* restaurants = session.services.find<RestaurantsApi>();
    auto* menu = session.services.find<MenuApi>();
    const auto* fines = session.services.find<FinesRead>();
    // All five are needed together. If one is missing no controller is made here, and the board,
    // the alerts tile and the banners later find nothing to show.
    if (!platform || !api || !restaurants || !menu || !fines)
        return;
    // The timings are optional: a session that carries them as services overrides the
    // default-constructed ones.
    const auto* alertTiming = session.services.find<AlertController::Timing>();
    const auto* boardTiming = session.services.find<OrdersController::Timing>();
    // The order follows the constructors: the alerts take the preferences, and the board takes the
    // tracker. own returns a reference to the stored object, which the next step uses.
    auto& prefs = session.controllers.own(std::make_unique<AlertPrefs>(session.preferences));
    auto& alerts = session.controllers.own(std::make_unique<AlertController>(
        *platform, prefs, session.clock, alertTiming ? *alertTiming : AlertController::Timing{}));
    auto& tracker = session.controllers.own(std::make_unique<NewOrderTracker>(platform->memory()));
    auto& orders = session.controllers.own(std::make_unique<OrdersController>(
        *api, OrdersController::Reads{*restaurants, *menu, fines->fines}, session.selectedRestaurantId, tracker,
        session.clock, boardTiming ? *boardTiming : OrdersController::Timing{}));
    // The alerts are made before the board, so they can be joined to it only once both exist.
    alerts.attach(orders);
    // The receipt preferences come from the board object itself, so they are entered with add and
    // not handed over with own.
    session.controllers.add(orders.receiptPrefs());
    // The stored preferences and pending accepts are loaded before the board's start, which waits
    // in the callback registered last.
    orders.loadReceiptPrefs(session.preferences);
    orders.loadPendingAccepts(session.preferences);
    prefs.load();
    // The callback outlives this function, so it keeps the address of the board in the session's
    // set.
    session.thenStart([board = &orders] { board->start(); });
}

void start(FeatureSession& session)
{
    auto* api = session.services.find<OrdersApi>();
    // History needs only the API and printing only the board, so either can be made without the
    // other.
    if (api)
        session.controllers.own(std::make_unique<HistoryController>(*api, session.restaurantId));
    // The printing gets the whole controller set, not the print and kitchen controllers, which the
    // entry lists as reads after the start.
    if (auto* orders = session.controllers.find<OrdersController>())
        session.controllers.own(std::make_unique<AcceptPrinting>(*orders, session.controllers));
}

void openHistory(HomeContext& home)
{
    auto* history = home.session.controllers.find<HistoryController>();
    auto* orders = home.session.controllers.find<OrdersController>();
    if (!history || !orders)
        return;
    LocaleController& locale = home.session.locale;
    // The page keeps the callback and may call it later. A QPointer turns null when its object is
    // deleted, so a click after that opens nothing instead of using a dead controller.
    QPointer<OrdersController> board(orders);
    QPointer<LocaleController> language(&locale);
    const HistoryPage::OpenOrder openOrder = [board, language](QWidget* from, const Order& order) {
        if (board && language)
            Navigator::push(from, new OrderDetailScreen(*board, *language, order.id, order));
    };
    // The title and the layout direction are taken from the locale before the page is pushed, so
    // it first appears in the right language and direction.
    auto* page = new TitledPage(new HistoryPage(*history, openOrder, &locale));
    page->setTitle(HistoryPage::title(locale.locale()));
    page->setLayoutDirection(locale.l10n().layoutDirection());
    Navigator::push(home.home, page);
}

// A missed order's "Details" open the restaurant's fines, where the plans lend them.
void openFines(HomeContext& home)
{
    // Without a fines link in the session the request is dropped silently.
    if (const auto* fines = home.session.controllers.find<FinesLink>())
        fines->open(home.home);
}

// The items of the menu that are low or out, then the materials.
QList<LowStockItem> lowStock(const ObjectSet& made, const QString& language)
{
    QList<LowStockItem> items;
    // Either controller may be absent and then adds nothing; with both absent the list is empty. A
    // menu item's name is picked by language, while a material's name is used as it stands.
    if (const auto* stock = made.find<InventoryController>()) {
        for (const StockItem& item : stock->alerts())
            items.append({item.name.pick(language), inventory_strings::lowStockQuantity(language, item)});
    }
    if (const auto* materials = made.find<StockController>()) {
        const InvStrings strings(language);
        for (const StockAlert& alert : materials->overview().alerts)
            items.append({alert.name, alertQuantityText(strings, alert)});
    }
    return items;
}

// The board shows the low stock as the stock controllers and the language have it.
void followLowStock(HomeContext& home, OrdersPage* page)
{
    // The lambda outlives this call, so it captures pointers to the session's set and locale,
    // which must live as long as the page. The page is the context object of each connection, so
    // deleting it ends them.
    const ObjectSet* made = &home.session.controllers;
    const LocaleController* locale = &home.session.locale;
    const auto follow = [page, made, locale] {
        // setLowStock reports whether a rebuild is called for, so a stock signal that makes no
        // difference to the board costs no rebuild.
        if (page->setLowStock(lowStock(*made, locale->locale())))
            page->scheduleRebuild();
    };
    if (const auto* stock = made->find<InventoryController>())
        QObject::connect(stock, &InventoryController::changed, page, follow);
    if (const auto* materials = made->find<StockController>())
        QObject::connect(materials, &StockController::changed, page, follow);
    // The names and quantity texts are built in the current language, so a language change makes
    // them stale even when the stock stays the same.
    QObject::connect(locale, &LocaleController::changed, page, follow);
}

QWidget* board(HomeContext& home, QWidget* parent)
{
    const ObjectSet& made = home.session.controllers;
    auto* orders = made.find<OrdersController>();
    auto* alerts = made.find<AlertController>();
    auto* hold = made.find<BoardHold>();
    // The board cannot be built without these three. The shop and menu controllers below are
    // passed on as found, null included.
    if (!orders || !alerts || !hold)
        return nullptr;
    auto* page = new OrdersPage(*orders, *alerts, home.session.locale, *hold, parent);
    // The click handler runs long after this function has returned, so the home context must
    // outlive the page.
    HomeContext* context = &home;
    QObject::connect(page, &OrdersPage::fineDetailsRequested, page, [context] { openFines(*context); });
    page->setShop(made.find<ShopController>());
    page->setMenu(made.find<MenuListController>());
    // followLowStock only connects signals; without this first call the board would show no low
    // stock until something changed.
    page->setLowStock(lowStock(made, home.session.locale.locale()));
    followLowStock(home, page);
    return page;
}

// The board follows its controllers itself; the home gives it the restaurant's name, the switcher
// and the figures of those who control the shop at each of its rebuilds. The board is built again
// only when they or what it follows changed: a change the home heard too then shows on both in the
// same turn.
void relayoutBoard(HomeContext& home, QWidget* shown, const PageLayout& layout)
{
    auto* page = qobject_cast<OrdersPage*>(shown);
    // The cast gives null when the shown widget is not the orders board, and there is nothing to
    // update then.
    if (!page)
        return;
    const bool figures = home.session.can.controlShop();
    // setInputs runs first, and its result tells rebuildIfDue whether the inputs call for a
    // rebuild. The right to control the shop feeds both of the last two inputs.
    page->rebuildIfDue(page->setInputs(layout.restaurantName, home.switchRestaurant, figures, figures));
}

QWidget* urgentBar(HomeContext& home, QWidget* parent)
{
    auto* alerts = home.session.controllers.find<AlertController>();
    if (!alerts)
        return nullptr;
    // The first callback goes to the orders tab, the second silences the alerts. The select
    // function is copied into its lambda, while the alerts are held by pointer and must outlive
    // the bar.
    auto* bar =
        new UrgentOrderBar([select = home.select] { select(kOrdersTab); }, [alerts] { alerts->stop(); }, parent);
    // It starts hidden, and followUrgent decides from then on when it shows.
    bar->hide();
    return bar;
}

// Away from the board, the bar carries the count of the ringing new orders.
void followUrgent(HomeContext& home, QWidget* banner, HomeTab current)
{
    const auto* orders = home.session.controllers.find<OrdersController>();
    // The unchecked cast holds because the entry pairs this function with urgentBar, which makes
    // this type. Keep the two together when changing either.
    auto* bar = static_cast<UrgentOrderBar*>(banner);
    const int pending = orders ? static_cast<int>(orders->alertCount()) : 0;
    // With 3 ringing orders on another tab the bar shows 3; on the orders tab, or at 0, it is
    // hidden.
    if (pending > 0 && current != kOrdersTab) {
        bar->show();
        bar->set(home.session.locale.locale(), pending);
    } else {
        bar->hide();
    }
}

QWidget* eventList(HomeContext& home, QWidget* parent)
{
    auto* orders = home.session.controllers.find<OrdersController>();
    if (!orders)
        return nullptr;
    auto* events = new EventBannerList(*orders, parent);
    events->setObjectName(QStringLiteral("home-events"));
    HomeContext* context = &home;
    QObject::connect(events, &EventBannerList::fineDetailsRequested, events, [context] { openFines(*context); });
    // The layout is used without a check, so EventBannerList has to install one in its
    // constructor.
    events->layout()->setContentsMargins(8, 4, 8, 4);
    events->layout()->setSpacing(4);
    // The event banners take their colours when they are made.
    if (VmThemeContext* theme = VmThemeContext::active())
        QObject::connect(theme, &VmThemeContext::changed, events, &EventBannerList::restyle);
    return events;
}

// The board shows the events itself; the other tabs show them here.
void followEvents(HomeContext& home, QWidget* banner, HomeTab current)
{
    const auto* orders = home.session.controllers.find<OrdersController>();
    const bool away = current != kOrdersTab;
    // On the orders tab, or without a board, the list is given no events, which empties it; its
    // visibility is not touched here. The cast relies on the entry pairing this function with
    // eventList.
    static_cast<EventBannerList*>(banner)->set(home.session.locale.locale(),
                                               away && orders ? orders->events() : QList<AlertEvent>());
}

} // namespace

FeatureEntry ordersFeature()
{
    // begin and start both look OrdersApi up among the services, so it has to be there before
    // either runs.
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<OrdersApi>(api));
    };
    // Shown only when begin made the alert controller. The open function looks it up again instead
    // of relying on the earlier check.
    const FeatureTile alerts{
        .rank = 30,
        .key = "more-alerts",
        .icon = int(IconName::bell),
        .title = &orders_entry_texts::alertsTile,
        .shows = [](const FeatureSession& session) { return session.controllers.find<AlertController>() != nullptr; },
        .open =
            [](HomeContext& home) {
                if (auto* controller = home.session.controllers.find<AlertController>())
                    Navigator::push(home.home, new AlertSettingsPage(*controller, &home.session.locale));
            }};
    // This tile needs both the right to edit the menu and the history controller that start makes.
    const FeatureTile history{.rank = 40,
                              .key = "more-history",
                              .icon = int(IconName::history),
                              .title = &orders_entry_texts::historyTile,
                              .shows =
                                  [](const FeatureSession& session) {
                                      return session.can.editMenu() && session.controllers.find<HistoryController>();
                                  },
                              .open = openHistory};
    const FeatureTab boardTab{.tab = kOrdersTab,
                              .label = &orders_entry_texts::tab,
                              .rank = 20,
                              .sideRank = 10,
                              .page = board,
                              .relayout = relayoutBoard};
    // Each banner's make and follow belong together, since the follow function casts the widget to
    // the type that its make function returns.
    const FeatureBanner urgent{.rank = 50, .make = urgentBar, .follow = followUrgent};
    const FeatureBanner events{.rank = 60, .make = eventList, .follow = followEvents};
    // These lists must match the functions above. What is marked madeAtBegin is made or added in
    // begin; the history and the printing come from start. A new lookup in the session needs its
    // entry under reads, marked optional where the code has a fallback, as begin has for the two
    // timings.
    return FeatureEntry{
        .name = "orders",
        .makes = {inServices<OrdersApi>(), inControllers<AlertPrefs>().madeAtBegin(),
                  inControllers<AlertController>().madeAtBegin(), inControllers<NewOrderTracker>().madeAtBegin(),
                  inControllers<OrdersController>().madeAtBegin(), inControllers<ReceiptPrefs>().madeAtBegin(),
                  inControllers<HistoryController>(), inControllers<AcceptPrinting>()},
        .reads = {inServices<AlertPlatform>(), inServices<RestaurantsApi>(), inServices<MenuApi>(),
                  inServices<FinesRead>(), inServices<AlertController::Timing>().optional(),
                  inServices<OrdersController::Timing>().optional(), inControllers<BoardHold>().afterStart(),
                  inControllers<ShopController>().afterStart(), inControllers<MenuListController>().afterStart(),
                  inControllers<InventoryController>().afterStart(), inControllers<StockController>().afterStart(),
                  inControllers<FinesLink>().afterStart(),
                  // What an accepted order prints.
                  inControllers<PrintService>().afterStart(), inControllers<KitchenController>().afterStart()},
        .makeApis = makeApis,
        .begin = begin,
        .start = start,
        .tabs = {boardTab},
        .banners = {urgent, events},
        .tiles = {alerts, history}};
}

} // namespace velmora
