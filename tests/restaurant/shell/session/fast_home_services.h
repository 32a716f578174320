#pragma once

#include "velmora_foundation/core/app/object_set.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/shell/state/home_services.h"
#include "velmora_restaurant/shell/ui/home_features.h"

#include <chrono>

namespace velmora::test {

// The run's API objects over a test's client, made as the run makes them.
struct HomeApis
{
    HomeApis(ApiClient& client, TokenStore& tokens) { makeRunApis(client, tokens, set); }

    template <class T> T& get() const { return *set.find<T>(); }

    ObjectSet set;
};

// The services of a home or a session in tests: the given API objects (to which the alert platform
// and the board's periods are added), preferences, short heartbeat and ring periods, and the given
// local clock and poll periods.
inline HomeServices fastHomeServices(ObjectSet& apis, AlertPlatform& alerts, Preferences& preferences,
                                     const Clock& clock, OrdersController::Timing orders)
{
    apis.add(alerts);
    apis.own(std::make_unique<OrdersController::Timing>(orders));
    AlertController::Timing ringing;
    ringing.ringEvery = std::chrono::milliseconds(50);
    apis.own(std::make_unique<AlertController::Timing>(ringing));
    HomeServices services;
    services.services = &apis;
    services.preferences = &preferences;
    services.timing.connection.perSecond = std::chrono::milliseconds(10);
    // What the features hold for the home's first page goes on the next turn, unless a test waits.
    services.timing.firstPageWait = std::chrono::milliseconds(0);
    services.timing.clock = &clock;
    return services;
}

} // namespace velmora::test
