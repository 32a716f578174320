#pragma once

#include "velmora_restaurant/shop/state/delivery_settings_controller.h"
#include "velmora_restaurant/shop/state/restaurant_location_controller.h"

#include <QString>

#include <memory>

namespace velmora {

class ShopApi;

// What the delivery settings page binds to for one restaurant: its delivery settings and the
// location its card at the top shows.
struct DeliverySettingsControllers
{
    std::unique_ptr<DeliverySettingsController> delivery;
    std::unique_ptr<RestaurantLocationController> location;

    // Both over `api`, which must outlive them.
    static DeliverySettingsControllers make(ShopApi& api, const QString& restaurantId);
};

} // namespace velmora
