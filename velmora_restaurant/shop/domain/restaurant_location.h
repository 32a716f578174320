#pragma once

#include "velmora_map/domain/geo_place.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace velmora {

// The stored position of a restaurant, from which the platform measures delivery distances.
struct RestaurantLocation
{
    double latitude{0.0};  // JSON "lat"
    double longitude{0.0}; // JSON "lng"
    QString address;       // shown to customers and drivers; empty when the platform has none

    // The same position and address as a map place, to start the picker there.
    GeoPlace place() const { return GeoPlace{latitude, longitude, address}; }

    // None unless `value` is an object whose "lat" and "lng" are numbers. An "address" of another
    // type than text is a fault (JsonReadError); absent or null gives the empty text.
    static std::optional<RestaurantLocation> tryFromJson(const QJsonValue& value);

    friend bool operator==(const RestaurantLocation&, const RestaurantLocation&) = default;
};

// The result of saving a location.
struct LocationSaved
{
    // What was sent, built from the picked place (the answer is not read back).
    RestaurantLocation location;
    // Saved, but the position lies outside the wilaya the restaurant is registered in.
    bool outsideWilaya{false};
};

} // namespace velmora
