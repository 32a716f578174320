/*
 * Reads the kitchen's load from its JSON answer.
 */
#include "velmora_restaurant/kitchen/domain/kitchen_load.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

KitchenLoad KitchenLoad::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("kitchen load"));
    // The values fill the struct by position, so their order must follow its fields.
    return {in.looseInteger("pendingMeals"), in.looseInteger("suggestedPrepMinutes"), in.isTrue("busy")};
}

} // namespace velmora
