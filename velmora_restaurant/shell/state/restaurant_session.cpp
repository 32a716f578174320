#include "velmora_restaurant/shell/state/restaurant_session.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/app/feature_reading.h"
#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/platform/alert_sound.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/restaurant/permissions.h"
#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_plans/data/plan_api.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/data/printed_kitchen_tickets.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"
#include "velmora_restaurant/printing/state/print_service.h"
#include "velmora_restaurant/shell/state/board_reads.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/shell/state/update_controller.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/shop_controller.h"

#include <QTimer>
#include <QUrl>

#include <utility>

namespace velmora {

namespace {

template <class T> T& need(const ObjectSet& services)
{
    T* found = services.find<T>();
    Q_ASSERT(found);
    return *found;
}

} // namespace

RestaurantSession::RestaurantSession(HomeServices services, LocaleController& locale, QString selectedRestaurantId,
                                     PrintOn printOn, QList<FeatureEntry> features, QObject* parent)
    : QObject(parent), m_services(services), m_locale(locale), m_printOn(std::move(printOn)),
      m_features(std::move(features))
{
    const Clock& clock = services.timing.clock ? *services.timing.clock : Clock::system();
    const ObjectSet& apis = *services.services;

    // In this order, and without waiting for anything.
    m_alertPrefs = std::make_unique<AlertPrefs>(*services.preferences);
    m_alerts = std::make_unique<AlertController>(*services.alertPlatform, *m_alertPrefs, clock, services.timing.alerts);
    m_tracker = std::make_unique<NewOrderTracker>(services.alertPlatform->memory());
    m_orders = std::make_unique<OrdersController>(
        need<OrdersApi>(apis), boardReads(need<RestaurantsApi>(apis), need<MenuApi>(apis), need<PlanApi>(apis)),
        std::move(selectedRestaurantId), *m_tracker, clock, services.timing.orders);
    m_alerts->attach(*m_orders);

    // The heartbeat starts once the restaurant is known; every poll counts towards the connection
    // state, and the server-corrected clock times the orders.
    m_connection = std::make_unique<ConnectionController>(need<ApiClient>(apis), clock, services.timing.connection);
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
    m_orders->start();

    // The shop is made now and started with the restaurant-known step.
    m_shop = std::make_unique<ShopController>(need<ShopApi>(apis));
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

    // The features find the session's own controllers and this computer's preferences among theirs.
    m_controllers.add(*m_orders);
    m_controllers.add(*m_alerts);
    m_controllers.add(*m_connection);
    m_controllers.add(*m_shop);
    m_controllers.add(*m_posPrintPrefs);
    m_controllers.add(m_orders->receiptPrefs());
}

FeatureEntry RestaurantSession::objects()
{
    return FeatureEntry{
        .name = "session",
        .makes = {inControllers<OrdersController>(), inControllers<AlertController>(),
                  inControllers<ConnectionController>(), inControllers<ShopController>(),
                  inControllers<PosPrintPrefs>(), inControllers<ReceiptPrefs>(), inControllers<PrintQueue>(),
                  inControllers<PrintedKitchenTickets>(), inControllers<PrintService>()},
        .reads = {inServices<ApiClient>(), inServices<RestaurantsApi>(), inServices<OrdersApi>(),
                  inServices<TicketDataApi>(), inServices<MenuApi>(), inServices<PlanApi>(), inServices<ShopApi>(),
                  // Its new tickets ring with the alerts.
                  inControllers<KitchenController>().afterStart()}};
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
    const RestaurantRef& restaurant = *m_orders->restaurant();
    createPrinting(restaurant.id);
    QPointer<RestaurantSession> self(this);
    m_featureSession = std::make_unique<FeatureSession>(
        FeatureSession{restaurant.id, Permissions(restaurant.roles), *m_services.services, m_controllers, m_locale,
                       *m_services.preferences, m_services.timing.clock ? *m_services.timing.clock : Clock::system(),
                       &m_services.alertPlatform->sound(), m_services.dataFolder, [self] {
                           if (self && !self->m_disposed)
                               emit self->changed();
                       }});
    m_featureSession->sessionReplaced = [self] {
        if (self)
            emit self->sessionReplaced();
    };
    // What hears of these is the shell's, not the calling feature's.
    m_featureSession->changed = FeatureReading::asShell(std::move(m_featureSession->changed));
    m_featureSession->sessionReplaced = FeatureReading::asShell(std::move(m_featureSession->sessionReplaced));
    m_featureSession->holdUntilFirstPage = [self](std::function<void()> load) {
        if (!self || self->m_disposed)
            return;
        if (self->m_firstPageShown)
            load();
        else
            self->m_afterFirstPage.append(std::move(load));
    };
    // A home that never shows its page (a window kept hidden) does not hold them for ever.
    QTimer::singleShot(m_services.timing.firstPageWait, this, &RestaurantSession::firstPageShown);
    // Each feature finds what those before it made.
    for (const FeatureEntry& feature : std::as_const(m_features)) {
        if (feature.start)
            feature.start(*m_featureSession);
    }
    // A new kitchen ticket rings as the alert settings say, unless its order rang here already.
    if (const KitchenController* kitchen = m_controllers.find<KitchenController>())
        connect(kitchen, &KitchenController::ticketsArrived, m_alerts.get(), &AlertController::kitchenTicketsArrived);
    emit restaurantKnown();
    m_shop->start(restaurant.id);
}

void RestaurantSession::createPrinting(const QString& restaurantId)
{
    // Every document goes through the one queue, whichever feature prints it; a document whose data
    // arrive after the session's end is dropped. Each copy goes to the printer chosen at its moment.
    PrintOn printOn = m_printOn;
    const ReceiptPrefs* prefs = &m_orders->receiptPrefs();
    m_printQueue = std::make_unique<PrintQueue>(
        [printOn, prefs](QString html) { return printOn(std::move(html), prefs->printer()); });
    m_controllers.add(*m_printQueue);
    PrintService::Sources sources;
    LocaleController* locale = &m_locale;
    OrdersController* orders = m_orders.get();
    sources.language = [locale] { return locale->locale(); };
    sources.paperWidth = [orders] { return orders->receiptPrefs().widthMm(); };
    sources.restaurantName = [orders] { return orders->restaurant() ? orders->restaurant()->displayName : QString(); };
    sources.printed = &m_controllers.own(std::make_unique<PrintedKitchenTickets>(
        m_services.preferences, m_services.timing.clock ? *m_services.timing.clock : Clock::system()));
    // The documents the platform prepares go through the same queue, in the language and paper width
    // in force when their data arrive.
    if (auto* tickets = m_services.services->find<TicketDataApi>()) {
        m_controllers.ownUntilDispose(std::make_unique<PrintService>(*tickets, restaurantId, m_printQueue.get(),
                                                                     std::move(sources), Env::apiUrl()));
    }
}

void RestaurantSession::firstPageShown()
{
    if (m_firstPageShown || !m_known || m_disposed)
        return;
    m_firstPageShown = true;
    const QList<std::function<void()>> held = std::exchange(m_afterFirstPage, {});
    for (const std::function<void()>& load : held)
        load();
}

void RestaurantSession::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // What waited for the first page is not wanted any more.
    m_afterFirstPage.clear();
    // Nothing of this restaurant may poll, ring, print or notify from here on. The counter's
    // operations still waiting stay stored for its next start.
    disconnect(m_orders.get(), nullptr, this, nullptr);
    m_alerts->dispose();
    m_connection->dispose();
    m_shop->dispose();
    m_controllers.disposeAll();
    if (m_printQueue) {
        // The settings go with the session: the jobs left print on the printer chosen now.
        m_controllers.remove<PrintQueue>();
        PrintOn printOn = m_printOn;
        const std::optional<QString> printer = m_orders->receiptPrefs().printer();
        PrintQueue::finishAlone(std::move(m_printQueue),
                                [printOn, printer](QString html) { return printOn(std::move(html), printer); });
    }
    if (m_updates)
        m_updates->dispose();
    m_orders->dispose();
    disconnect(m_alerts.get(), nullptr, this, nullptr);
    disconnect(m_connection.get(), nullptr, this, nullptr);
    disconnect(m_shop.get(), nullptr, this, nullptr);
}

} // namespace velmora
