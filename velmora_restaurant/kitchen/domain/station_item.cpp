/*
 * Reads a menu item's station assignment from JSON; an item without a station falls to "HOT", the
 * struct's own default, and one without a category gets an empty text.
 */
#include "velmora_restaurant/kitchen/domain/station_item.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

StationItem StationItem::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("station item"));
    StationItem item;
    item.id = in.looseText("id");
    item.names = in.languageMap("name");
    item.category = in.text("category", QString());
    item.station = in.text("station", QStringLiteral("HOT"));
    return item;
}

} // namespace velmora
