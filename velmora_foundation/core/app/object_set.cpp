/*
 * Passes looked-up types on to FeatureReading, so that object_set.h need not include it.
 */
#include "velmora_foundation/core/app/object_set.h"

#include "velmora_foundation/core/app/feature_reading.h"

namespace velmora {

void noteLookup(std::type_index type)
{
    FeatureReading::found(type);
}

} // namespace velmora
