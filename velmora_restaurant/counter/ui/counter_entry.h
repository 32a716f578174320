#pragma once

#include "velmora_foundation/core/app/feature_entry.h"
#include "velmora_restaurant/counter/state/pos_controller.h"

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kPosTab{"pos"};

// The counter's periods: its open tabs and the replay of its waiting operations. A test shortens them.
struct CounterPeriods
{
    PosController::Timing pos;
};

// The counter: the platform's ticket documents for every printer of the restaurant (the print
// service, for every user), and the cashier's till with its tab for those who may sell. The session
// must hold the print queue and the print sources before it starts, and the kitchen must have
// started before it: the till opens the kitchen's settings.
FeatureEntry counterFeature();

} // namespace velmora
