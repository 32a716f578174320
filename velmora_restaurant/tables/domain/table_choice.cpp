#include "velmora_restaurant/tables/domain/table_choice.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

TableChoice TableChoice::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "table choice";
    pos_json::optionalNumber(json, QStringLiteral("seats"), record);
    pos_json::optionalNumber(json, QStringLiteral("openNumber"), record);
    pos_json::optionalText(json, QStringLiteral("section"), record);
    return {pos_json::textForm(json.value(QLatin1String("label"))),
            pos_json::isTrue(json.value(QLatin1String("hasOpenTab")))};
}

} // namespace velmora
