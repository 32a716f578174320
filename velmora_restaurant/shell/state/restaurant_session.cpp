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
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/shell/state/update_controller.h"
#include "velmora_restaurant/shop/state/shop_controller.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace velmora {

namespace {

// What the session cannot go without: its list's check names the maker of each.
template <class T> T& need(const ObjectSet& set, const char* what)
{
    T* found = set.find<T>();
    if (!found)
        qFatal("[app] the session has no %s", what);
    return *found;
}

const Clock& clockOf(const HomeServices& services)
{
    return services.timing.clock ? *services.timing.clock : Clock::system();
}

} // namespace

RestaurantSession::RestaurantSession(HomeServices services, LocaleController& locale, QString selectedRestaurantId,
                                     PrintOn printOn, QList<FeatureEntry> features, QObject* parent)
    : QObject(parent), m_services(services), m_locale(locale), m_features(std::move(features))
{
    const ObjectSet& apis = *services.services;
    // The heartbeat starts once the restaurant is known; every poll counts towards the connection
    // state, and the server-corrected clock times the orders.
    m_connection = std::make_unique<ConnectionController>(need<ApiClient>(apis, "API client"), clockOf(services),
                                                          services.timing.connection);
    m_controllers.add(*m_connection);
    m_controllers.own(std::make_unique<TicketPrinter>(TicketPrinter{std::move(printOn)}));

    // Each feature makes what must be there before the restaurant is known, in the list's order;
    // what polls starts once joined to the connection below.
    QList<std::function<void()>> starts;
    FeatureBeginning beginning{apis,
                               m_controllers,
                               *services.preferences,
                               clockOf(services),
                               std::move(selectedRestaurantId),
                               [&starts](std::function<void()> go) { starts.append(std::move(go)); }};
    for (const FeatureEntry& feature : std::as_const(m_features)) {
        if (feature.begin)
            feature.begin(beginning);
    }
    m_orders = &need<OrdersController>(m_controllers, "order board");
    m_alerts = &need<AlertController>(m_controllers, "alerts");
    m_shop = m_controllers.find<ShopController>();

    m_orders->useClock(m_connection->serverClock());
    connect(m_orders, &OrdersController::restaurantResolved, m_connection.get(), &ConnectionController::start);
    connect(m_orders, &OrdersController::polled, m_connection.get(), &ConnectionController::reportPollStatus);
    connect(m_connection.get(), &ConnectionController::lost, m_alerts, &AlertController::connectionLost);

    // The restaurant-known step runs before anyone hears of the change that made it.
    connect(m_orders, &OrdersController::changed, this, &RestaurantSession::whenRestaurantKnown);
    connect(m_orders, &OrdersController::changed, this, &RestaurantSession::changed);
    connect(m_alerts, &AlertController::changed, this, &RestaurantSession::changed);
    connect(m_connection.get(), &ConnectionController::changed, this, &RestaurantSession::changed);
    if (m_shop) {
        connect(m_shop, &ShopController::changed, this, &RestaurantSession::changed);
        // The shop's header says when it is offline: the state it holds then is the last one known.
        ShopController* shop = m_shop;
        ConnectionController* connection = m_connection.get();
        connect(connection, &ConnectionController::changed, shop,
                [shop, connection] { shop->setOnline(connection->online()); });
    }
    for (const std::function<void()>& go : std::as_const(starts))
        go();

    if (isWindowsApp()) {
        if (const std::optional<QString> url = Env::updateUrl()) {
            m_updates = std::make_unique<UpdateController>(QUrl(*url), *services.preferences);
            m_updates->start();
        }
    }
}

FeatureEntry RestaurantSession::objects()
{
    return FeatureEntry{.name = "session",
                        .makes = {inControllers<ConnectionController>(), inControllers<TicketPrinter>()},
                        .reads = {inServices<ApiClient>(), inServices<AlertPlatform>(),
                                  inControllers<OrdersController>(), inControllers<AlertController>(),
                                  inControllers<ShopController>(),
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
    QPointer<RestaurantSession> self(this);
    const auto* platform = m_services.services->find<AlertPlatform>();
    m_featureSession = std::make_unique<FeatureSession>(
        FeatureSession{restaurant.id, Permissions(restaurant.roles), *m_services.services, m_controllers, m_locale,
                       *m_services.preferences, clockOf(m_services), platform ? &platform->sound() : nullptr,
                       m_services.dataFolder, [self] {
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
    const OrdersController* orders = m_orders;
    m_featureSession->restaurantDisplayName = [orders] {
        return orders->restaurant() ? orders->restaurant()->displayName : QString();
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
        connect(kitchen, &KitchenController::ticketsArrived, m_alerts, &AlertController::kitchenTicketsArrived);
    emit restaurantKnown();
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
    // Nothing of this restaurant may poll, ring, print or notify from here on, in the reverse order
    // of the making: the features' controllers (the counter's operations still waiting stay stored
    // for its next start; the print queue prints what it accepted, on the printer chosen now), then
    // what they made as they began, then the session's own.
    disconnect(m_orders, nullptr, this, nullptr);
    m_controllers.disposeAll();
    m_connection->dispose();
    if (m_updates)
        m_updates->dispose();
    disconnect(m_alerts, nullptr, this, nullptr);
    disconnect(m_connection.get(), nullptr, this, nullptr);
    if (m_shop)
        disconnect(m_shop, nullptr, this, nullptr);
}

} // namespace velmora
