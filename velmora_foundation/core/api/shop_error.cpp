#include "velmora_foundation/core/api/shop_error.h"

#include "velmora_foundation/core/api/api_exception.h"

namespace velmora {

ShopError mapShopError(const ApiException& error)
{
    if (error.status() == 0)
        return ShopError::network;
    if (error.planLocked())
        return ShopError::planLocked;
    if (error.status() == 403)
        return ShopError::forbidden;
    return ShopError::generic;
}

} // namespace velmora
