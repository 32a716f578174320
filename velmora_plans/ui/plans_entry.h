#pragma once

#include "velmora_foundation/core/app/feature_entry.h"
#include "velmora_plans/ui/plan_gates.h"

namespace velmora {

// The restaurant's relation with the platform: its plan (whose locks gate the pages, see PlanGates,
// and whose notice stands third in the home's banner column), the offer request the restaurant's
// settings lend, the fines the order board opens, and the fines and account entries of the More
// page. The session's orders controller must be in the session before
// it starts: the fines are its records.
FeatureEntry plansFeature();

// Opens the plan page over the home after starting a refresh of the plan; nothing without a plan.
void openPlan(HomeContext& home);

} // namespace velmora
