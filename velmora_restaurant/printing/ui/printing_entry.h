#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

namespace velmora {

// Printing's side of the home: the failed prints' strip over the pages and the receipt and
// printing entry of the More page, on the session's print queue and this computer's receipt
// preferences.
FeatureEntry printingFeature();

} // namespace velmora
