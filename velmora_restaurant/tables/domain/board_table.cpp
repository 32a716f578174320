#include "velmora_restaurant/tables/domain/board_table.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

BoardTable BoardTable::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "table board table";
    pos_json::optionalNumber(json, QStringLiteral("seats"), record);
    pos_json::optionalText(json, QStringLiteral("section"), record);
    BoardTable table;
    table.id = pos_json::textForm(json.value(QLatin1String("id")));
    table.label = pos_json::textForm(json.value(QLatin1String("label")));
    const QJsonValue status = json.value(QLatin1String("status"));
    table.status = status == QLatin1String("BILL_REQUESTED") ? TableState::billRequested
                   : status == QLatin1String("OCCUPIED")     ? TableState::occupied
                                                             : TableState::empty;
    table.waiterRequested = pos_json::isTrue(json.value(QLatin1String("waiterRequested")));
    for (const QJsonObject& order : pos_json::objects(json, QStringLiteral("orders"), record))
        table.orders.append(BoardOrder::fromJson(order));
    return table;
}

} // namespace velmora
