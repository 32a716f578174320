/*
 * Builds the controllers of the settings page in one step: the settings controller is always made,
 * the location controller only for a non-empty restaurant id, so callers must test `location` for
 * null.
 */
#include "velmora_restaurant/shop/state/restaurant_settings_controllers.h"

#include "velmora_restaurant/shop/data/shop_api.h"

namespace velmora {

RestaurantSettingsControllers RestaurantSettingsControllers::make(ShopController& shop, ShopApi& api,
                                                                  const QString& restaurantId)
{
    RestaurantSettingsControllers made;
    // Made without a QObject parent, so the unique_ptr is the sole owner.
    made.settings = std::make_unique<RestaurantSettingsController>(shop, api, restaurantId);
    if (!restaurantId.isEmpty())
        made.location = std::make_unique<RestaurantLocationController>(api.location(), restaurantId);
    return made;
}

} // namespace velmora
