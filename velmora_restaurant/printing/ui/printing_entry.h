#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

namespace velmora {

// Printing's side of the home: the receipt and printing entry of the More page, on this computer's
// receipt preferences the session holds.
FeatureEntry printingFeature();

} // namespace velmora
