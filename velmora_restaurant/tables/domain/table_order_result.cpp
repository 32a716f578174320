/*
 * Reads the platform's answer to a waiter's table order; a bad number throws before the result is
 * built.
 */
#include "velmora_restaurant/tables/domain/table_order_result.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

TableOrderResult TableOrderResult::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("table order"));
    const qint64 number = in.requiredInteger("number");
    TableOrderResult result;
    result.orderId = in.looseText("orderId");
    // A null round counts as 1, the round of a new order.
    result.round = in.integer("round", 1);
    result.number = number;
    result.tableLabel = in.looseText("tableLabel");
    result.joined = in.isTrue("joined");
    return result;
}

} // namespace velmora
