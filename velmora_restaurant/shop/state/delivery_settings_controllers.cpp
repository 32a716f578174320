/*
 * Builds both controllers over the same api and restaurant, passing no QObject parent, so the
 * returned unique_ptrs own them.
 */
#include "velmora_restaurant/shop/state/delivery_settings_controllers.h"

#include "velmora_restaurant/shop/data/shop_api.h"

namespace velmora {

DeliverySettingsControllers DeliverySettingsControllers::make(ShopApi& api, const QString& restaurantId)
{
    return {std::make_unique<DeliverySettingsController>(api, restaurantId),
            std::make_unique<RestaurantLocationController>(api.location(), restaurantId)};
}

} // namespace velmora
