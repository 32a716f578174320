#include "velmora_restaurant/tables/domain/board_order.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

BoardOrder BoardOrder::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "table board order";
    pos_json::optionalText(json, QStringLiteral("readyAt"), record);
    pos_json::optionalText(json, QStringLiteral("note"), record);
    BoardOrder order;
    order.orderId = pos_json::textForm(json.value(QLatin1String("orderId")));
    order.number = pos_json::optionalNumber(json, QStringLiteral("number"), record).value_or(0);
    order.status = pos_json::textForm(json.value(QLatin1String("status")));
    order.minutes = pos_json::optionalNumber(json, QStringLiteral("minutes"), record).value_or(0);
    const QJsonValue originValue = json.value(QLatin1String("origin"));
    const QJsonObject origin = originValue.isObject() ? originValue.toObject() : QJsonObject();
    order.origin.fromCustomer = origin.value(QLatin1String("kind")) != QLatin1String("STAFF");
    order.origin.staffName = pos_json::optionalText(origin, QStringLiteral("staffName"), record);
    for (const QJsonObject& line : pos_json::objects(json, QStringLiteral("lines"), record))
        order.lines.append(BoardLine::fromJson(line));
    order.placedById = pos_json::optionalText(json, QStringLiteral("placedById"), record);
    return order;
}

} // namespace velmora
