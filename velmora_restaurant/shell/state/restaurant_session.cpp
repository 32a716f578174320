#include "velmora_restaurant/shell/state/restaurant_session.h"

#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/platform/alert_sound.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/restaurant/permissions.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_plans/data/plan_api.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/print_service.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/history_controller.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/shell/state/board_reads.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/shell/state/update_controller.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/state/tables_controller.h"

#include <QUrl>

#include <utility>

namespace velmora {

RestaurantSession::RestaurantSession(HomeServices services, LocaleController& locale, QString selectedRestaurantId,
                                     PrintQueue::Printer printer, QObject* parent)
    : QObject(parent), m_services(services), m_locale(locale), m_printer(std::move(printer))
{
    const Clock& clock = services.timing.clock ? *services.timing.clock : Clock::system();

    // In this order, and without waiting for anything.
    m_alertPrefs = std::make_unique<AlertPrefs>(*services.preferences);
    m_alerts = std::make_unique<AlertController>(*services.alertPlatform, *m_alertPrefs, clock, services.timing.alerts);
    m_tracker = std::make_unique<NewOrderTracker>(services.alertPlatform->memory());
    m_orders = std::make_unique<OrdersController>(
        *services.ordersApi, boardReads(*services.restaurantsApi, *services.menuApi, *services.planApi),
        std::move(selectedRestaurantId), *m_tracker, clock, services.timing.orders);
    m_alerts->attach(*m_orders);

    // The heartbeat starts once the restaurant is known; every poll counts towards the connection
    // state, and the server-corrected clock times the orders.
    m_connection = std::make_unique<ConnectionController>(*services.api, clock, services.timing.connection);
    m_orders->useClock(m_connection->serverClock());
    connect(m_orders.get(), &OrdersController::restaurantResolved, m_connection.get(), &ConnectionController::start);
    connect(m_orders.get(), &OrdersController::polled, m_connection.get(), &ConnectionController::reportPollStatus);
    connect(m_connection.get(), &ConnectionController::lost, m_alerts.get(), &AlertController::connectionLost);

    // The restaurant-known step runs before anyone hears of the change that made it.
    connect(m_orders.get(), &OrdersController::changed, this, &RestaurantSession::whenRestaurantKnown);
    connect(m_orders.get(), &OrdersController::changed, this, &RestaurantSession::changed);
    connect(m_alerts.get(), &AlertController::changed, this, &RestaurantSession::changed);
    connect(m_connection.get(), &ConnectionController::changed, this, &RestaurantSession::changed);

    m_posPrintPrefs = std::make_unique<PosPrintPrefs>(services.preferences);
    m_orders->loadReceiptPrefs(*services.preferences);
    m_orders->loadPendingAccepts(*services.preferences);
    m_posPrintPrefs->load();
    m_alertPrefs->load();
    connect(m_orders.get(), &OrdersController::accepted, this, &RestaurantSession::autoPrintReceipt);
    m_orders->start();

    // The shop is made now and started with the restaurant-known step.
    m_shop = std::make_unique<ShopController>(*services.shopApi);
    connect(m_shop.get(), &ShopController::changed, this, &RestaurantSession::changed);
    // The shop's header says when it is offline: the state it holds then is the last one known.
    ShopController* shop = m_shop.get();
    ConnectionController* connection = m_connection.get();
    connect(connection, &ConnectionController::changed, shop,
            [shop, connection] { shop->setOnline(connection->online()); });
    if (isWindowsApp()) {
        if (const std::optional<QString> url = Env::updateUrl()) {
            m_updates = std::make_unique<UpdateController>(QUrl(*url), *services.preferences);
            m_updates->start();
        }
    }
    // Controllers of coming packages that exist from the start join here.
}

RestaurantSession::~RestaurantSession()
{
    dispose();
}

void RestaurantSession::whenRestaurantKnown()
{
    if (m_known || m_disposed || !m_orders->restaurant())
        return;
    m_known = true;
    const QString id = m_orders->restaurant()->id;
    // The controllers of menu, plan, reports, tables, invitations, points, reviews, staff, stock,
    // counter, kitchen and table board join here as their packages arrive, in that order around
    // the history and the printing, each as the user's roles allow.
    m_menu = std::make_unique<MenuListController>(*m_services.menuApi, id);
    // The plan: its locks gate pages, its notices and changes reach the home.
    PlanApi* planApi = m_services.planApi;
    m_plan = std::make_unique<PlanController>([planApi, id] { return planApi->plan(id); },
                                              m_services.timing.clock ? *m_services.timing.clock : Clock::system(),
                                              m_services.timing.planRefresh);
    connect(m_plan.get(), &PlanController::changed, this, &RestaurantSession::changed);
    m_plan->start();
    // The dine-in tables and their QR codes: for those who manage the restaurant.
    if (m_services.tablesApi && Permissions(m_orders->restaurant()->roles).manage()) {
        m_tables = std::make_unique<TablesController>(*m_services.tablesApi, id, m_services.timing.tablesPoll);
        m_tables->start();
    }
    m_history = std::make_unique<HistoryController>(*m_services.ordersApi, id);
    // The stock per menu item: for those who may change the menu.
    if (m_services.inventoryApi && Permissions(m_orders->restaurant()->roles).editMenu()) {
        m_inventory =
            std::make_unique<InventoryController>(*m_services.inventoryApi, id, m_services.timing.inventoryRefresh);
        connect(m_inventory.get(), &InventoryController::changed, this, &RestaurantSession::changed);
        m_inventory->start();
    }
    createPrinting();
    createCounter(id);
    createKitchen(id);
    createTableBoard(id);
    emit restaurantKnown();
    m_shop->start(id);
}

void RestaurantSession::createPrinting()
{
    m_printQueue = std::make_unique<PrintQueue>(m_printer);
    PrintService::Sources sources;
    LocaleController* locale = &m_locale;
    OrdersController* orders = m_orders.get();
    sources.language = [locale] { return locale->locale(); };
    sources.paperWidth = [orders] { return orders->receiptPrefs().widthMm(); };
    sources.restaurantName = [orders] { return orders->restaurant() ? orders->restaurant()->displayName : QString(); };
    m_printService = std::make_unique<PrintService>(*m_services.posApi, m_orders->restaurant()->id, m_printQueue.get(),
                                                    sources, Env::apiUrl());
}

void RestaurantSession::createCounter(const QString& restaurantId)
{
    if (!m_services.posApi || m_services.posQueueFolder.isEmpty() ||
        !Permissions(m_orders->restaurant()->roles).usePos())
        return;
    const Clock& clock = m_services.timing.clock ? *m_services.timing.clock : Clock::system();
    // Operations wait for the restaurant and the user that made them, never for another.
    const QString user = m_services.posApi->currentUserId().value_or(QString());
    m_posQueue = std::make_unique<PosQueueFileStore>(
        PosQueueFileStore::pathFor(m_services.posQueueFolder, restaurantId, user), clock);
    m_pos =
        std::make_unique<PosController>(*m_services.posApi, restaurantId, *m_posQueue, clock, m_services.timing.pos);
    launchTask(m_pos->start(), QStringLiteral("[counter]"), m_pos.get());
}

void RestaurantSession::createKitchen(const QString& restaurantId)
{
    if (!m_services.kitchenApi || !Permissions(m_orders->restaurant()->roles).useKitchen())
        return;
    const Clock& clock = m_services.timing.clock ? *m_services.timing.clock : Clock::system();
    m_kitchen =
        std::make_unique<KitchenController>(*m_services.kitchenApi, restaurantId, clock, m_services.timing.kitchenPoll);
    // The home follows its mode (the tab goes in print-only kitchens) and its arrivals (the badge),
    // and only those: the tickets change at every poll (their waits grow), the home does not.
    KitchenController* kitchen = m_kitchen.get();
    connect(kitchen, &KitchenController::changed, this,
            [this, kitchen, shown = std::pair(kitchen->printOnly(), kitchen->newArrivals())]() mutable {
                const std::pair now(kitchen->printOnly(), kitchen->newArrivals());
                if (now == shown)
                    return;
                shown = now;
                emit changed();
            });
    m_kitchen->start();
}

void RestaurantSession::createTableBoard(const QString& restaurantId)
{
    const Permissions can(m_orders->restaurant()->roles);
    if (!m_services.tableOrdersApi || !can.useKitchen())
        return;
    m_tableBoard = std::make_unique<TableBoardController>(*m_services.tableOrdersApi, restaurantId,
                                                          m_services.timing.tableBoardPoll);
    AlertPlatform* platform = m_services.alertPlatform;
    // A ready order rings at full volume: the waiter may be across the room.
    connect(m_tableBoard.get(), &TableBoardController::readyAlert, this,
            [platform] { platform->sound().play(AlertTone::driverArrived, 1.0); });
    // Those who may accept orders hear them through the orders' own alerts.
    if (!can.usePos()) {
        connect(m_tableBoard.get(), &TableBoardController::pendingAlert, this, [platform](bool late) {
            platform->sound().play(late ? AlertTone::reminder : AlertTone::newOrder, 1.0);
        });
    }
    // Accepting goes through the orders controller: refreshed and printed like any accepted order.
    OrdersController* orders = m_orders.get();
    m_tableBoard->setAcceptAction([orders](QString orderId, int minutes) { return orders->accept(orderId, minutes); });
    m_tableBoard->setRejectAction(
        [orders](QString orderId, RejectChoice choice) { return orders->reject(orderId, choice); });
    m_tableBoard->start();
}

void RestaurantSession::autoPrintReceipt(const QString& orderId)
{
    // The home may be out of sight (the order accepted from its detail screen): it only has to be
    // alive. A print-only kitchen works from the paper: its ticket comes before the receipt.
    if (m_disposed)
        return;
    if (m_kitchen && m_kitchen->printOnly() && m_printService)
        m_printService->printKitchenLater(orderId);
    if (!m_orders->receiptPrefs().autoPrint())
        return;
    if (!m_orders->find(orderId))
        return;
    if (m_printService)
        m_printService->printReceiptLater(orderId);
}

void RestaurantSession::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Nothing of this restaurant may poll, ring, print or notify from here on.
    disconnect(m_orders.get(), nullptr, this, nullptr);
    m_alerts->dispose();
    m_connection->dispose();
    m_shop->dispose();
    if (m_menu)
        m_menu->dispose();
    if (m_tables)
        m_tables->dispose();
    if (m_history)
        m_history->dispose();
    if (m_plan) {
        disconnect(m_plan.get(), nullptr, this, nullptr);
        m_plan->dispose();
    }
    if (m_inventory) {
        m_inventory->dispose();
        disconnect(m_inventory.get(), nullptr, this, nullptr);
    }
    // The counter's operations still waiting stay stored for its next start.
    if (m_tableBoard) {
        m_tableBoard->dispose();
        disconnect(m_tableBoard.get(), nullptr, this, nullptr);
    }
    if (m_pos)
        m_pos->dispose();
    if (m_kitchen) {
        m_kitchen->dispose();
        disconnect(m_kitchen.get(), nullptr, this, nullptr);
    }
    m_printService.reset();
    m_printQueue.reset();
    if (m_updates)
        m_updates->dispose();
    m_posPrintPrefs.reset();
    m_orders->dispose();
    disconnect(m_alerts.get(), nullptr, this, nullptr);
    disconnect(m_connection.get(), nullptr, this, nullptr);
    disconnect(m_shop.get(), nullptr, this, nullptr);
}

} // namespace velmora
