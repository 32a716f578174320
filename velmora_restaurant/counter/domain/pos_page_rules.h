#pragma once

#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/menu/domain/cart_line.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <optional>

namespace velmora {

// The counter page's small rules about menu items and orders, kept apart from its widgets.

// Whether a tile adds the item: it is available now, not sold out, and has a size to sell it in
// (an item without sizes could never become a cart line).
bool isSellable(const MenuItem& item);

// The price a tile shows: the smallest size price less the item's discount of the moment (a whole
// percent of at least 1, rounded down).
qint64 tilePriceMinor(const MenuItem& item);

// The line a tap adds at once: for an item with exactly one size and nothing to choose (no option
// group that asks for a choice or offers any option), that size at quantity 1. None when the
// modifier dialog must ask.
std::optional<CartLine> directLine(const MenuItem& item);

// The kitchen round of an addition to `order`: its highest line round, at least 1.
int additionRound(const PosOrder& order);

} // namespace velmora
