#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kReportsTab{"reports"};

// The finance reports: their API class, the sales report controller of the restaurant (made for
// every user once the restaurant is known, loaded each time the Reports tab is selected), and the
// Reports tab's page behind the plan's lock for "REPORTS".
FeatureEntry financeFeature();

} // namespace velmora
