#pragma once

#include "velmora_restaurant/stock/domain/reorder_plan.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"

#include <QString>

namespace velmora {

// How much of a material to order: whole purchase units by their name ("3 sac 25 kg"), or the
// quantity in base units for a material bought in them ("1,5 kg").
QString reorderLineQty(const InvStrings& strings, const ReorderLine& line);

// The order text of one supplier's group, ready to paste into a message to the supplier: the
// heading with the supplier's name, then one line per material with how much to order; lines
// joined by "\n", none after the last. No prices, no total, no date: the supplier sets those.
QString reorderMessage(const InvStrings& strings, const ReorderGroup& group);

} // namespace velmora
