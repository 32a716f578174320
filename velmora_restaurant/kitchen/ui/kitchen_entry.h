#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <chrono>

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kKitchenTab{"kitchen"};

// How often the kitchen display's tickets are polled; a test shortens it.
struct KitchenPeriods
{
    std::chrono::milliseconds poll;
};

// The kitchen display: its tickets for every user with the kitchen capability, its tab (gone while
// the kitchen works from printed tickets), and the counter and kitchen settings it lends the counter.
FeatureEntry kitchenFeature();

} // namespace velmora
