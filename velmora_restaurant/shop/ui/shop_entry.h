#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

namespace velmora {

// The shop's side of the home: the restaurant's settings, details, hours, auto-accept and delivery
// entries of the More page, the agent's help, and the strip asking for the restaurant's place on the
// map. The shop controller is the session's own (it starts with the session); its settings page
// finds the offer request the plans lend it.
FeatureEntry shopFeature();

// Opens the help from the restaurant's agent over the home.
void openAgentHelp(HomeContext& home);

} // namespace velmora
