/*
 * Plugs the dine-in tables into the restaurant home by describing them as one FeatureEntry of
 * functions and conditions. At start up to two controllers are made, depending on permissions and
 * services: one for managing tables, one for the live board. Page, banners, tile and refresh then
 * look these up in the session's set and adapt to what they find, so a missing controller means a
 * missing piece of interface. Ordering for a table runs as its own task, from the order page to
 * the follow-up and the confirmation.
 */
#include "velmora_restaurant/tables/ui/tables_entry.h"

#include "velmora_foundation/core/platform/alert_sound.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"
#include "velmora_restaurant/menu/state/order_pad_link.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/data/tables_api.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/l10n/tables_entry_texts.h"
#include "velmora_restaurant/tables/state/notify_ready_controller.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/state/table_order_controller.h"
#include "velmora_restaurant/tables/state/table_order_follow_up.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/table_order_page.h"
#include "velmora_restaurant/tables/ui/table_pending_bar.h"
#include "velmora_restaurant/tables/ui/table_ready_bar.h"
#include "velmora_restaurant/tables/ui/tables_hub_page.h"
#include "velmora_restaurant/tables/ui/tables_page.h"

#include <QPointer>

namespace velmora {

// A declaration is enough, as these two are only named in the reads list of tablesFeature.
class KitchenController;
class PrintService;

namespace {

void startTables(FeatureSession& session)
{
    // The dine-in tables and their QR codes: for those who manage the restaurant.
    auto* api = session.services.find<TablesApi>();
    // Leaving here means no TablesController exists, and the later lookups in this file treat that
    // as having no management page.
    if (!api || !session.can.manage())
        return;
    const TablesPeriods* periods = session.services.find<TablesPeriods>();
    // The session's set owns the controller, and the reference stays good for the later start as
    // long as the set keeps it.
    auto& tables = session.controllers.own(std::make_unique<TablesController>(
        *api, session.restaurantId, periods ? periods->tables : TablesController::defaultPollInterval));
    // The tables and their figures are their page's alone: they come once the board is on screen.
    session.afterFirstPage([&tables] { tables.start(); });
}

// Makes the live board for those who may use the kitchen. Alerts and the accept and reject actions
// are connected before start(), so nothing the board reports on starting is missed.
void startBoard(FeatureSession& session)
{
    auto* api = session.services.find<TableOrdersApi>();
    if (!api || !session.can.useKitchen())
        return;
    const TablesPeriods* periods = session.services.find<TablesPeriods>();
    // Without a TablesPeriods service the board uses 5 seconds, that is 5000 milliseconds.
    auto& board = session.controllers.own(std::make_unique<TableBoardController>(
        *api, session.restaurantId, periods ? periods->board : std::chrono::milliseconds(std::chrono::seconds(5))));
    // May be null, so each handler tests it before playing. The pointer is copied into the
    // handlers and must stay valid as long as the board can signal.
    AlertSound* sound = session.sound;
    // A ready order rings at full volume: the waiter may be across the room.
    QObject::connect(&board, &TableBoardController::readyAlert, &board, [sound] {
        if (sound)
            sound->play(AlertTone::driverArrived, 1.0);
    });
    // Those who may accept orders hear them through the orders' own alerts.
    if (!session.can.usePos()) {
        // The board is the context object as well, so the connection ends with it. A late order
        // plays the reminder tone, one that is not late the new-order tone.
        QObject::connect(&board, &TableBoardController::pendingAlert, &board, [sound](bool late) {
            if (sound)
                sound->play(late ? AlertTone::reminder : AlertTone::newOrder, 1.0);
        });
    }
    // Accepting goes through the orders controller: refreshed and printed like any accepted order.
    if (OrdersController* orders = session.controllers.find<OrdersController>()) {
        // Wired only if the orders controller exists at this moment; one made later would not be
        // picked up.
        board.setAcceptAction([orders](QString orderId, int minutes) { return orders->accept(orderId, minutes); });
        board.setRejectAction(
            [orders](QString orderId, RejectChoice choice) { return orders->reject(orderId, choice); });
    }
    // Kept last, after all connections and actions are in place.
    board.start();
}

// Opens the waiter's order for the table over the home; once sent, follows it up and confirms it.
QCoro::Task<> runTableOrder(QPointer<QWidget> home, TableOrdersApi* api, QString restaurantId, QString tableLabel,
                            const ObjectSet* controllers, LocaleController* locale, const Clock* clock)
{
    // Looked up when the order is opened, not at start, because the link may be made after this
    // feature has started. Without it the page gets an empty PickDish.
    const OrderPadLink* pad = controllers->find<OrderPadLink>();
    auto ordering =
        TableOrderPage::open(home, std::make_unique<TableOrderController>(*api, restaurantId, tableLabel, *clock),
                             locale, pad ? pad->pickDish : OrderPadLink::PickDish());
    const std::optional<TableOrderResult> result = co_await std::move(ordering);
    // The session's controllers live as long as the home.
    if (!result || !home)
        co_return;
    // Reached only with a result and a living home. Until both are checked after the wait, the
    // controllers and the locale must not be touched.
    followTableOrder(*controllers, *result);
    // The language is read after the wait, so the confirmation follows a change made while the
    // order page was open.
    const TableBoardStrings t(locale->locale());
    const TableBoardStrings::Args args{{QStringLiteral("n"), QString::number(result->number)},
                                       {QStringLiteral("t"), result->tableLabel}};
    // An order that joined one already there reads "to_added", a separate one "to_sent"; both are
    // given the order's number and the table's label.
    Notice::show(home, t(result->joined ? u"to_added" : u"to_sent", args), QStringLiteral("to-sent"));
}

// The same two conditions under which page() builds a TablesPage. Change them together, or the
// tile could lead to a page that is not made.
bool hasTablesPage(const ObjectSet& made, const ObjectSet& services)
{
    return made.find<TablesController>() && services.find<KitchenSettingsApi>();
}

// Builds what the found controllers allow. With a board the result is the hub, whose management
// page may be null; with only the management part it is that page itself; with neither it is null.
QWidget* page(HomeContext& home, QWidget* parent)
{
    FeatureSession& session = home.session;
    const ObjectSet& made = session.controllers;
    auto* board = made.find<TableBoardController>();
    // Those who manage the tables get their page; with the live board it is the hub's second tab.
    TablesPage* manage = nullptr;
    auto* settingsApi = session.services.find<KitchenSettingsApi>();
    if (auto* tables = made.find<TablesController>(); tables && settingsApi) {
        // Created without a parent: it goes on to the hub or back to the caller, who then has to
        // place it.
        manage = new TablesPage(*tables, std::make_unique<NotifyReadyController>(*settingsApi, tables->restaurantId()),
                                home.restaurantName(), session.locale);
        manage->setObjectName(QStringLiteral("page-tables-manage"));
    }
    if (!board)
        return manage;
    const Permissions& can = session.can;
    // The closure below keeps this pointer, so the HomeContext must outlive the page that can call
    // it.
    HomeContext* context = &home;
    const auto open = [context](const QString& label) { openTableOrder(*context, label); };
    return new TablesHubPage(*board, manage, &session.locale, {can.markTableReady(), can.completeOrder()}, open,
                             parent);
}

// The stickers and PNG files carry the restaurant's name as the home shows it now.
void relayout(HomeContext&, QWidget* shown, const PageLayout& layout)
{
    // The shown widget is either the management page itself or the hub holding it, so a failed
    // cast is followed by a search of its children. A hub without that page leaves nothing to
    // update.
    auto* manage = qobject_cast<TablesPage*>(shown);
    if (!manage && shown)
        manage = shown->findChild<TablesPage*>();
    if (manage)
        manage->setRestaurantName(layout.restaurantName);
}

QWidget* readyBar(HomeContext& home, QWidget* parent)
{
    auto* board = home.session.controllers.find<TableBoardController>();
    if (!board)
        return nullptr;
    // The select function is copied into the closure, so a tap does not go through the HomeContext
    // again.
    return new TableReadyBar(
        *board, &home.session.locale, [select = home.select] { select(kTablesTab); }, parent);
}

QWidget* pendingBar(HomeContext& home, QWidget* parent)
{
    // Those who may accept orders see them on the order board.
    auto* board = home.session.controllers.find<TableBoardController>();
    // Mirrors startBoard, where the pending sounds are left out for the same users: those with
    // usePos() get neither the sound nor this bar from here.
    if (!board || home.session.can.usePos())
        return nullptr;
    return new TablePendingBar(
        *board, &home.session.locale, [select = home.select] { select(kTablesTab); }, parent);
}

} // namespace

// Starts the order as a task and returns at once. Nothing happens without the orders API or once
// the home widget is gone.
void openTableOrder(HomeContext& home, const QString& tableLabel)
{
    FeatureSession& session = home.session;
    auto* api = session.services.find<TableOrdersApi>();
    QPointer<QWidget> over(home.home);
    if (!api || !over)
        return;
    // Parts of the session go in as plain pointers, which the task uses again after its wait; that
    // holds only while the session lives as long as the home.
    launchTask(runTableOrder(over, api, session.restaurantId, tableLabel, &session.controllers, &session.locale,
                             &session.clock),
               kTablesLogTag, over);
}

// Collects the pieces above into the entry the home works with. The lambdas capture nothing and
// get the session, the context or the object sets at each call, so one entry carries no state from
// one session to another.
FeatureEntry tablesFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore& tokens, ObjectSet& services) {
        services.own(std::make_unique<TablesApi>(api));
        services.own(std::make_unique<TableOrdersApi>(api, tokens));
    };
    const auto start = [](FeatureSession& session) {
        // The order of these two is free: neither looks up the controller the other makes.
        startTables(session);
        startBoard(session);
    };
    // The tab must be offered and then needs either a wide window or a user without usePos(). On a
    // narrow window a counter user therefore gets false, and widening the window turns it true.
    // One of the two controllers is enough for the tab to show.
    const FeatureTab tables{
        .tab = kTablesTab,
        .label = &tables_entry_texts::tab,
        .rank = 30,
        .sideRank = 30,
        // On a narrow window, for those who do not work the counter.
        .fits = [](const TabFit& fit) { return fit.offered && (fit.wide || !fit.can.usePos()); },
        .planFeature = QStringLiteral("TABLES"),
        .shows =
            [](const ObjectSet& made) { return made.find<TableBoardController>() || made.find<TablesController>(); },
        .page = page,
        .refresh =
            [](const ObjectSet& made) {
                // Board and tables are refreshed as two separate tasks, so neither waits for the
                // other, and a controller that was not made is skipped.
                if (auto* board = made.find<TableBoardController>())
                    launchTask(board->refresh(), kTablesLogTag, board);
                if (auto* controller = made.find<TablesController>())
                    launchTask(controller->refresh(), kTablesLogTag, controller);
            },
        // The tables and their figures are the page's alone; the live board rings from every tab.
        .watch =
            [](const ObjectSet& made, bool shown) {
                // Only the management controller is told whether its tab is shown. The board is
                // left out on purpose, as its alerts must keep coming on the other tabs.
                if (auto* controller = made.find<TablesController>())
                    controller->setWatched(shown);
            },
        .relayout = relayout};
    const FeatureBanner ready{.rank = 10, .make = readyBar};
    const FeatureBanner pending{
        .rank = 20, .make = pendingBar, .follow = [](HomeContext&, QWidget* banner, HomeTab current) {
            // The cast is unchecked and relies on the banner being the one pendingBar made.
            // setAllowed rebuilds the bar, so on leaving the tables tab it comes back if orders
            // still wait.
            static_cast<TablePendingBar*>(banner)->setAllowed(current != kTablesTab);
        }};
    // A board alone is enough for the tile, because the hub works without the management page.
    // Without a board, hasTablesPage must hold, or there would be no page to open.
    const FeatureTile tile{.rank = 10,
                           .key = "more-tables",
                           .icon = int(IconName::store),
                           .title = &tables_entry_texts::tablesTile,
                           .shows =
                               [](const FeatureSession& session) {
                                   return session.controllers.find<TableBoardController>() ||
                                          hasTablesPage(session.controllers, session.services);
                               },
                           .open = [](HomeContext& home) { home.select(kTablesTab); }};
    // Keep these lists in step with the lookups in this file. OrdersController is needed while
    // startBoard runs, so it is not marked afterStart. The three that are marked serve a table
    // order, long after start: the pad link is looked up when the order page opens, and the
    // follow-up receives the whole set of controllers.
    return FeatureEntry{.name = "tables",
                        .makes = {inServices<TablesApi>(), inServices<TableOrdersApi>(),
                                  inControllers<TablesController>(), inControllers<TableBoardController>()},
                        .reads = {inServices<TablesPeriods>().optional(), inServices<KitchenSettingsApi>(),
                                  inControllers<OrdersController>(),
                                  // What a sent table order is followed up with.
                                  inControllers<KitchenController>().afterStart(),
                                  inControllers<PrintService>().afterStart(),
                                  inControllers<OrderPadLink>().afterStart()},
                        .makeApis = makeApis,
                        .start = start,
                        .tabs = {tables},
                        .banners = {ready, pending},
                        .tiles = {tile}};
}

} // namespace velmora
