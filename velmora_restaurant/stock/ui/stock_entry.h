#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <chrono>

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kStockTab{"inventory"};

// How often the materials stock is reloaded; a test shortens it.
struct StockPeriods
{
    std::chrono::milliseconds refresh;
};

// The materials stock: its API, its controller for those who may see the stock (owner, manager,
// kitchen, cashier), and the stock tab. The tab shows the stock hub, with the stock per menu item as
// its direct section when the menu made one; with the stock per item alone, that page; locked by
// the plan's "INVENTORY". The menu's entry must come first: this one finds its stock per item.
FeatureEntry stockFeature();

} // namespace velmora
