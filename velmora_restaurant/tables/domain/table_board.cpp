/*
 * Reads the live table board from JSON; one table that cannot be read fails the whole board.
 */
#include "velmora_restaurant/tables/domain/table_board.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

TableBoard TableBoard::fromJson(const QJsonObject& json)
{
    TableBoard board;
    for (const QJsonObject& table : JsonRecordReader(json, QStringLiteral("table board")).objects("tables"))
        board.tables.append(BoardTable::fromJson(table));
    // Only a literal false turns the alerts off; an absent or null member leaves them on.
    board.notifyWaiters = json.value(QLatin1String("notifyWaiterReady")) != QJsonValue(false);
    board.printOnly = json.value(QLatin1String("kitchenMode")) == QLatin1String("PRINT_ONLY");
    return board;
}

} // namespace velmora
