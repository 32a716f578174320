/*
 * Reads one order of the board and its lines; an unreadable line fails the whole order.
 */
#include "velmora_restaurant/tables/domain/board_order.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

BoardOrder BoardOrder::fromJson(const QJsonObject& json)
{
    const QString record = QStringLiteral("table board order");
    const JsonRecordReader in(json, record);
    in.checkText("readyAt");
    in.checkText("note");
    BoardOrder order;
    order.orderId = in.looseText("orderId");
    order.number = in.integer("number");
    order.status = in.looseText("status");
    order.minutes = in.integer("minutes");
    // A missing origin is read as an empty object. Its "kind" is then not "STAFF", so the order
    // counts as a customer's and, while "PLACED", as awaiting acceptance.
    const JsonRecordReader origin(in.objectOrNone("origin").value_or(QJsonObject()), record);
    order.origin.fromCustomer = origin.value("kind") != QLatin1String("STAFF");
    order.origin.staffName = origin.optionalText("staffName");
    for (const QJsonObject& line : in.objects("lines"))
        order.lines.append(BoardLine::fromJson(line));
    order.placedById = in.optionalText("placedById");
    return order;
}

} // namespace velmora
