#pragma once

#include "tests/support/board_read_apis.h"
#include "velmora_restaurant/shell/state/home_services.h"

#include <chrono>

namespace velmora::test {

// The services of a home or a session in tests: the given API objects, alert platform and
// preferences, short heartbeat and ring periods, and the given local clock and poll periods.
inline HomeServices fastHomeServices(ApiClient& client, OrdersApi& ordersApi, BoardReadApis& reads, ShopApi& shopApi,
                                     PosApi& posApi, KitchenApi& kitchenApi, TableOrdersApi& tableOrdersApi,
                                     AlertPlatform& alerts, Preferences& preferences, const Clock& clock,
                                     OrdersController::Timing orders)
{
    HomeServices services;
    services.api = &client;
    services.ordersApi = &ordersApi;
    services.restaurantsApi = &reads.restaurants;
    services.planApi = &reads.plan;
    services.menuApi = &reads.menu;
    services.shopApi = &shopApi;
    services.posApi = &posApi;
    services.kitchenApi = &kitchenApi;
    services.tableOrdersApi = &tableOrdersApi;
    services.alertPlatform = &alerts;
    services.preferences = &preferences;
    services.timing.orders = orders;
    services.timing.connection.perSecond = std::chrono::milliseconds(10);
    services.timing.alerts.ringEvery = std::chrono::milliseconds(50);
    services.timing.clock = &clock;
    return services;
}

} // namespace velmora::test
