/*
 * Reads a stored position from JSON, giving none rather than an error when the coordinates cannot
 * be used.
 */
#include "velmora_restaurant/shop/domain/restaurant_location.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonObject>

namespace velmora {

std::optional<RestaurantLocation> RestaurantLocation::tryFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const JsonRecordReader reader(value.toObject(), QStringLiteral("location"));
    const QJsonValue lat = reader.value(QStringLiteral("lat"));
    const QJsonValue lng = reader.value(QStringLiteral("lng"));
    // Both must be JSON numbers: a latitude alone, or "36.7" as a text, gives none, so 0.0 does
    // not stand in for a missing coordinate.
    if (!lat.isDouble() || !lng.isDouble())
        return std::nullopt;
    return RestaurantLocation{lat.toDouble(), lng.toDouble(), reader.text(QStringLiteral("address"), {})};
}

} // namespace velmora
