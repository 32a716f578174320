/*
 * Reads one review through a JsonRecordReader, which throws at the first text member of the wrong
 * type, so a caller gets a whole review or none.
 */
#include "velmora_restaurant/team/domain/review.h"

#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_restaurant/team/domain/lenient_integer.h"

namespace velmora {

Review Review::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("review"));
    Review review;
    review.orderId = reader.requiredText("orderId");
    // The integers pass through the lenient helpers: a number sent as the text "12" reads as 0
    // here and does not cost the review.
    review.orderNumber = lenientInteger(reader.value("orderNumber"));
    review.stars = lenientCount(reader.value("stars"));
    review.comment = reader.optionalText("comment");
    review.createdAt = reader.time("createdAt");
    review.reply = reader.optionalText("reply");
    review.customerName = reader.optionalText("customerName");
    return review;
}

} // namespace velmora
