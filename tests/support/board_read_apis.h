#pragma once

#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_plans/data/plan_api.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/shell/state/board_reads.h"

namespace velmora::test {

// The API objects the order board reads besides its orders, over one client, wired as the run
// wires them.
struct BoardReadApis
{
    explicit BoardReadApis(ApiClient& client) : restaurants{client}, menu{client}, plan{client} {}

    OrdersController::Reads reads() { return boardReads(restaurants, menu, plan); }

    RestaurantsApi restaurants;
    MenuApi menu;
    PlanApi plan;
};

} // namespace velmora::test
