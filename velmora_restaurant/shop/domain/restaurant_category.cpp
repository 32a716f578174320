/*
 * Builds a catalogue category from JSON, demanding the id and leaving both forms of the name to
 * LocalizedText::parse().
 */
#include "velmora_restaurant/shop/domain/restaurant_category.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

RestaurantCategory RestaurantCategory::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("category")};
    return RestaurantCategory{reader.requiredText("id"), LocalizedText::parse(reader.value("name"))};
}

} // namespace velmora
