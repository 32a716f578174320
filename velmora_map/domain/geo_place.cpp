/*
 * Turns a JSON value into a place, or into none when a part is missing or of the wrong type.
 */
#include "velmora_map/domain/geo_place.h"

#include <QJsonObject>

namespace velmora {

std::optional<GeoPlace> GeoPlace::tryFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue lat = object.value(QLatin1String("lat"));
    const QJsonValue lng = object.value(QLatin1String("lng"));
    const QJsonValue text = object.value(QLatin1String("text"));
    // A missing key reads as undefined and fails these checks, as does a number sent as text.
    if (!lat.isDouble() || !lng.isDouble() || !text.isString() || text.toString().isEmpty())
        return std::nullopt;
    return GeoPlace{lat.toDouble(), lng.toDouble(), text.toString()};
}

} // namespace velmora
