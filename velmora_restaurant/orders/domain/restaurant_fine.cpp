/*
 * Reads one fine from JSON, insisting on the id, order number and amount, without which the record
 * is refused.
 */
#include "velmora_restaurant/orders/domain/restaurant_fine.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

RestaurantFine RestaurantFine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("fine"));
    RestaurantFine fine;
    fine.id = in.requiredInteger("id");
    fine.orderNumber = in.requiredInteger("orderNumber");
    // The kind is checked to be a text and then dropped; RestaurantFine has no field for it.
    in.checkText("kind");
    fine.amountMinor = in.requiredInteger("amountMinor");
    fine.createdAt = in.time("createdAt");
    fine.waived = in.boolean("waived");
    return fine;
}

} // namespace velmora
