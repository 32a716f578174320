/*
 * Sorts a failed inventory call by its status into an InventoryError.
 */
#include "velmora_restaurant/menu/state/inventory_error.h"

#include "velmora_foundation/core/api/api_exception.h"

namespace velmora {

InventoryError mapInventoryError(const ApiException& error)
{
    // Tested first because the switch would turn a plan's 403 into forbidden; status 0 is left out
    // so that it stays network.
    if (error.status() != 0 && error.planLocked())
        return InventoryError::planLocked;
    switch (error.status()) {
    case 0:
        return InventoryError::network;
    case 400:
        return InventoryError::invalid;
    case 403:
    case 404:
        return InventoryError::forbidden;
    default:
        return InventoryError::generic;
    }
}

} // namespace velmora
