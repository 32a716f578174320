/*
 * Reads one table of the board with its orders. "seats" and "section" are checked for their type
 * but not kept, and an order that cannot be read fails the whole table.
 */
#include "velmora_restaurant/tables/domain/board_table.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

BoardTable BoardTable::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("table board table"));
    in.checkNumber("seats");
    in.checkText("section");
    BoardTable table;
    table.id = in.looseText("id");
    table.label = in.looseText("label");
    table.status = tableStatusFromJson(json.value(QLatin1String("status")));
    table.waiterRequested = in.isTrue("waiterRequested");
    for (const QJsonObject& order : in.objects("orders"))
        table.orders.append(BoardOrder::fromJson(order));
    return table;
}

} // namespace velmora
