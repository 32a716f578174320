#pragma once

#include "velmora_plans/state/plan_controller.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/tables/state/tables_controller.h"

namespace velmora {

class AlertPlatform;
class ApiClient;
class MenuApi;
class OnboardingApi;
class Clock;
class InventoryApi;
class KitchenApi;
class OrdersApi;
class PlanApi;
class PosApi;
class Preferences;
class RestaurantsApi;
class ShopApi;
class TableOrdersApi;
class TablesApi;

// The periods of the controllers of one restaurant; tests shorten them.
struct HomeTiming
{
    OrdersController::Timing orders;
    ConnectionController::Timing connection;
    AlertController::Timing alerts;
    // How often the stock per menu item is reloaded.
    std::chrono::milliseconds inventoryRefresh{InventoryController::defaultRefreshInterval};
    // The counter's open tabs and the replay of its waiting operations.
    PosController::Timing pos;
    // How often the kitchen display's tickets are polled.
    std::chrono::milliseconds kitchenPoll{KitchenController::defaultPollInterval};
    // How often the restaurant's plan is reloaded.
    std::chrono::milliseconds planRefresh{PlanController::defaultPeriod};
    // How often the dine-in tables are reloaded.
    std::chrono::milliseconds tablesPoll{TablesController::defaultPollInterval};
    // How often the live table board is polled.
    std::chrono::milliseconds tableBoardPoll{std::chrono::seconds(5)};
    // The local clock; none is the machine's.
    const Clock* clock{nullptr};
};

// What the run hands every home besides the sign-in, language and selection: the API client and
// the API objects over it, the alert platform and the preferences. All outlive every home.
struct HomeServices
{
    ApiClient* api{nullptr};
    OrdersApi* ordersApi{nullptr};
    // The user's restaurants, among which the board finds the one it works on.
    RestaurantsApi* restaurantsApi{nullptr};
    // The restaurant's plan and its fines.
    PlanApi* planApi{nullptr};
    ShopApi* shopApi{nullptr};
    // The counter API: the counter, its settings (which the kitchen settings and the tables use
    // too) and the platform's ticket data for printing.
    PosApi* posApi{nullptr};
    // The kitchen display; none: no kitchen display.
    KitchenApi* kitchenApi{nullptr};
    // The live table board and the waiter's table order; none: neither.
    TableOrdersApi* tableOrdersApi{nullptr};
    // The stock per menu item; none: the home has no stock page.
    InventoryApi* inventoryApi{nullptr};
    // The menu: the names on the board's order lines, and the menu tab's management.
    MenuApi* menuApi{nullptr};
    // The dine-in tables; none: no tables management.
    TablesApi* tablesApi{nullptr};
    // The folder of the counter's waiting operations, a file per restaurant and user; empty: no
    // counter (nowhere to keep a sale that could not be sent).
    QString posQueueFolder;
    // The offer requests of a restaurant on the free plan; none: no request-offer action.
    OnboardingApi* onboardingApi{nullptr};
    AlertPlatform* alertPlatform{nullptr};
    Preferences* preferences{nullptr};
    HomeTiming timing;
};

} // namespace velmora
