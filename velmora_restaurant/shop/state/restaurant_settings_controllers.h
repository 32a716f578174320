#pragma once

#include "velmora_restaurant/shop/state/restaurant_location_controller.h"
#include "velmora_restaurant/shop/state/restaurant_settings_controller.h"

#include <QString>

#include <memory>

namespace velmora {

class ShopApi;
class ShopController;

// What the restaurant settings page binds to: the settings it edits and, for a known restaurant,
// the location its card shows.
struct RestaurantSettingsControllers
{
    std::unique_ptr<RestaurantSettingsController> settings;
    // None when no restaurant is selected.
    std::unique_ptr<RestaurantLocationController> location;

    // Over `shop` and `api`, which must outlive them; `restaurantId` is empty when no restaurant is
    // selected.
    static RestaurantSettingsControllers make(ShopController& shop, ShopApi& api, const QString& restaurantId);
};

} // namespace velmora
