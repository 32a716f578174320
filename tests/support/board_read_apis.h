#pragma once

#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_plans/data/plan_api.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

namespace velmora::test {

// The API objects the order board reads besides its orders, over one client, the fines read from
// the plan's API as the run reads them.
struct BoardReadApis
{
    explicit BoardReadApis(ApiClient& client) : restaurants{client}, menu{client}, plan{client} {}

    OrdersController::Reads reads()
    {
        return {restaurants, menu,
                [fines = &plan](QString restaurantId) { return fines->fines(std::move(restaurantId)); }};
    }

    RestaurantsApi restaurants;
    MenuApi menu;
    PlanApi plan;
};

} // namespace velmora::test
