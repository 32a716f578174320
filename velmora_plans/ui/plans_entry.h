#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

namespace velmora {

// The restaurant's relation with the platform: its plan (whose locks gate the pages and whose
// notices reach the home), the offer request the restaurant's settings lend, and the fines and
// account entries of the More page. The session's orders controller must be in the session before
// it starts: the fines are its records.
FeatureEntry plansFeature();

// Opens the restaurant's fines over the home.
void openFines(HomeContext& home);

} // namespace velmora
