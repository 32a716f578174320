#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_restaurant/shop/state/restaurant_location_controller.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

class QWidget;

namespace velmora {

class LocationApi;

// Opens the map place picker titled "Restaurant location" above `from`, at `start` when given (else
// at `centre`, latitude and longitude, when given, else at the default centre), with the platform's
// tiles and its geocoding as the address lookup. Gives the place the user confirms, or none when the
// picker is left without a choice. Saves nothing. `api` must outlive the task.
QCoro::Task<std::optional<GeoPlace>> pickRestaurantPlace(QWidget* from, LocationApi& api, std::optional<GeoPlace> start,
                                                         QString languageCode,
                                                         std::optional<std::pair<double, double>> centre = {});

// Picks a place as above, starting at the controller's location, and has the controller save it;
// how the save ends is told in a notice of the window of `from` ("loc-saved", "loc-outside-wilaya"
// or "loc-error"), in `languageCode`. Nothing is saved or told when the picker is left without a
// choice or the controller is gone by then.
QCoro::Task<> editRestaurantLocation(QWidget* from, QPointer<RestaurantLocationController> controller,
                                     QString languageCode);

// The notice that tells how a save ended, in the window of `anchor`.
void showLocationSaveNotice(QWidget* anchor, RestaurantLocationController::SaveOutcome outcome,
                            const QString& languageCode);

} // namespace velmora
