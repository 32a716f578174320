/*
 * Sorts a failed report request into the case its screen shows, testing for a refused period
 * before the shared mapping sees the error.
 */
#include "velmora_restaurant/finance/data/report_error.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/shop_error.h"

namespace velmora {

ReportError reportErrorOf(const ApiException& error)
{
    // A message of spaces only counts as none, so such a 400 goes on to the mapping.
    if (error.status() == 400 && !error.message().trimmed().isEmpty())
        return ReportError::periodRefused;
    switch (mapShopError(error)) {
    case ShopError::network:
        return ReportError::network;
    case ShopError::forbidden:
        return ReportError::forbidden;
    case ShopError::planLocked:
        return ReportError::planLocked;
    case ShopError::none:
    case ShopError::generic:
        break;
    }
    return ReportError::generic;
}

} // namespace velmora
