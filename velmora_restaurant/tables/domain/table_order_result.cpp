#include "velmora_restaurant/tables/domain/table_order_result.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

TableOrderResult TableOrderResult::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "table order";
    const std::optional<qint64> number = pos_json::optionalNumber(json, QStringLiteral("number"), record);
    if (!number)
        throw JsonReadError("table order member \"number\" is missing");
    TableOrderResult result;
    result.orderId = pos_json::textForm(json.value(QLatin1String("orderId")));
    result.round = pos_json::optionalNumber(json, QStringLiteral("round"), record).value_or(1);
    result.number = *number;
    result.tableLabel = pos_json::textForm(json.value(QLatin1String("tableLabel")));
    result.joined = pos_json::isTrue(json.value(QLatin1String("joined")));
    return result;
}

} // namespace velmora
