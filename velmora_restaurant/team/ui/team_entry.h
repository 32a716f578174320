#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kStaffTab{"staff"};

// The team: the staff API and the reviews API of the run; for one restaurant the reviews
// controller (owners and managers) and the staff controller (everyone), whose PIN switch hands the
// session to a member through the session's sessionReplaced; the Staff tab; and the More entries
// for the reviews, the staff and the employee switch.
FeatureEntry teamFeature();

} // namespace velmora
