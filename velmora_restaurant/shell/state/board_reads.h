#pragma once

#include "velmora_restaurant/orders/state/orders_controller.h"

namespace velmora {

class MenuApi;
class PlanApi;
class RestaurantsApi;

// What the order board reads besides its orders, from the API objects of the run. All three must
// outlive the board.
OrdersController::Reads boardReads(RestaurantsApi& restaurants, MenuApi& menu, PlanApi& plan);

} // namespace velmora
