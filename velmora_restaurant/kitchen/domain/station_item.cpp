#include "velmora_restaurant/kitchen/domain/station_item.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

StationItem StationItem::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "station item";
    StationItem item;
    item.id = pos_json::textForm(json.value(QLatin1String("id")));
    item.names = pos_json::languageMap(json.value(QLatin1String("name")));
    item.category = pos_json::optionalText(json, QStringLiteral("category"), record).value_or(QString());
    item.station = pos_json::optionalText(json, QStringLiteral("station"), record).value_or(QStringLiteral("HOT"));
    return item;
}

} // namespace velmora
