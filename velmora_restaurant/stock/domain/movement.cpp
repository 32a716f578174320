/*
 * Turns one JSON object into a Movement, storing the fields it keeps and only checking the type of
 * three others.
 */
#include "velmora_restaurant/stock/domain/movement.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

Movement Movement::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("movement")};
    reader.checkNumber("id");
    Movement movement;
    movement.kind = reader.text("kind", QString());
    movement.delta = reader.integer("delta");
    movement.qtyAfter = reader.integer("qtyAfter");
    // Without a readable time, `at` stays empty and the other fields are still read.
    if (const std::optional<QDateTime> at = reader.checkedTime("at"))
        movement.at = at->toLocalTime();
    movement.reason = reader.optionalText("reason");
    movement.note = reader.optionalText("note");
    reader.checkText("orderId");
    reader.checkNumber("unitCostMicro");
    return movement;
}

} // namespace velmora
