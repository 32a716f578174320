/*
 * Sorts a failed request into the kinds its screens tell apart; the first test that matches
 * decides.
 */
#include "velmora_foundation/core/api/shop_error.h"

#include "velmora_foundation/core/api/api_exception.h"

#include <algorithm>

namespace velmora {

ShopError mapShopError(const ApiException& error)
{
    return mapShopError(error, {403});
}

ShopError mapShopError(const ApiException& error, std::initializer_list<int> forbidden)
{
    if (error.status() == 0)
        return ShopError::network;
    // Comes before the list, or a plan refusal sent as 403 would read as forbidden.
    if (error.planLocked())
        return ShopError::planLocked;
    if (std::find(forbidden.begin(), forbidden.end(), error.status()) != forbidden.end())
        return ShopError::forbidden;
    return ShopError::generic;
}

} // namespace velmora
