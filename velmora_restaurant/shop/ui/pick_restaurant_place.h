#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_restaurant/shop/domain/restaurant_location.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace velmora {

class LocationApi;

// Opens the map place picker titled "Restaurant location" above `from`, at `start` when given (else
// at the default centre), with the platform's tiles and its geocoding as the address lookup. Gives
// the place the user confirms, or none when the picker is left without a choice. Saves nothing.
// `api` must outlive the task.
QCoro::Task<std::optional<GeoPlace>> pickRestaurantPlace(QWidget* from, LocationApi& api, std::optional<GeoPlace> start,
                                                         QString languageCode);

// Picks a place as above and saves it for `organizationId`: the outcome is told in a notice of
// the window of `from` ("loc-saved", "loc-outside-wilaya" or "loc-error"). Gives the saved location,
// or none when the picker was left or the platform refused or could not be reached. Failures that
// are not the platform's (ApiException) pass to the caller.
QCoro::Task<std::optional<RestaurantLocation>> editRestaurantLocation(QWidget* from, LocationApi& api,
                                                                      QString organizationId,
                                                                      std::optional<RestaurantLocation> current,
                                                                      QString languageCode);

} // namespace velmora
