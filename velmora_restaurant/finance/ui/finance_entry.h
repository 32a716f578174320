#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kReportsTab{"reports"};

// The finance reports: their API class, the sales report and finance controllers of the restaurant
// (made for every user once the restaurant is known; the sales report loads each time the Reports
// tab is selected), the Reports tab's page behind the plan's lock for "REPORTS", and the
// all-restaurants report with its own controller for as long as it is open.
FeatureEntry financeFeature();

} // namespace velmora
