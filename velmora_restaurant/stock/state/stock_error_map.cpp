/*
 * Reduces a failed platform call to one StockError, judged by its plan lock and status alone.
 */
#include "velmora_restaurant/stock/state/stock_error_map.h"

#include "velmora_foundation/core/api/api_exception.h"

namespace velmora {

StockError mapStockError(const ApiException& failure)
{
    // Tested before the switch, so a 403 with the plan locked gives planLocked, not forbidden.
    if (failure.status() != 0 && failure.planLocked())
        return StockError::planLocked;
    switch (failure.status()) {
    case 0:
        return StockError::network;
    case 400:
    case 409:
        return StockError::invalid;
    case 403:
    case 404:
        return StockError::forbidden;
    default:
        return StockError::generic;
    }
}

} // namespace velmora
