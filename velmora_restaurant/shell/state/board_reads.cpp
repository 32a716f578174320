/*
 * Bundles the API objects the order board reads from.
 */
#include "velmora_restaurant/shell/state/board_reads.h"

#include "velmora_plans/data/plan_api.h"

namespace velmora {

OrdersController::Reads boardReads(RestaurantsApi& restaurants, MenuApi& menu, PlanApi& plan)
{
    PlanApi* fines = &plan;
    // Captures the pointer by value, keeping no reference to locals.
    return {restaurants, menu, [fines](QString restaurantId) { return fines->fines(std::move(restaurantId)); }};
}

} // namespace velmora
