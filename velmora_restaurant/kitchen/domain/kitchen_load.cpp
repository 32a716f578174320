#include "velmora_restaurant/kitchen/domain/kitchen_load.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

KitchenLoad KitchenLoad::fromJson(const QJsonObject& json)
{
    return {pos_json::integer(json.value(QLatin1String("pendingMeals"))),
            pos_json::integer(json.value(QLatin1String("suggestedPrepMinutes"))),
            pos_json::isTrue(json.value(QLatin1String("busy")))};
}

} // namespace velmora
