#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <chrono>

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kMenuTab{"menu"};

// How often the stock per menu item is reloaded; a test shortens it.
struct MenuPeriods
{
    std::chrono::milliseconds inventory;
};

// The menu: the menu list of the restaurant (made, not loaded, for every user: the order board
// marks sold-out items with it) and its tab, and the stock per menu item for those who may change
// the menu (the stock tab shows it: see stockFeature()).
FeatureEntry menuFeature();

} // namespace velmora
