/*
 * Decides from menu items and orders what the counter page offers, shows and adds, without
 * changing them.
 */
#include "velmora_restaurant/counter/domain/pos_page_rules.h"

#include "velmora_foundation/core/money/saturated_sum.h"

#include <algorithm>

namespace velmora {

bool isSellable(const MenuItem& item)
{
    return item.availableNow && !item.soldOut && !item.sizes.isEmpty();
}

qint64 tilePriceMinor(const MenuItem& item)
{
    const qint64 price = item.minPriceMinor();
    // A price of 1000 at 15 percent shows 850; at 0 percent the price stays as it is.
    if (item.discountPercentNow >= 1)
        return lessPercent(price, item.discountPercentNow);
    return price;
}

std::optional<CartLine> directLine(const MenuItem& item)
{
    if (item.sizes.size() != 1)
        return std::nullopt;
    // A group with a minimum asks even when it lists no options, and optional extras ask too.
    const bool asks = std::any_of(item.optionGroups.cbegin(), item.optionGroups.cend(),
                                  [](const MenuGroup& group) { return group.min > 0 || !group.options.isEmpty(); });
    if (asks)
        return std::nullopt;
    CartLine line;
    line.item = item;
    line.size = item.sizes.first();
    line.quantity = 1;
    return line;
}

int additionRound(const PosOrder& order)
{
    // Starting at 1 covers an order without lines; rounds 1, 3 and 2 give 3.
    qint64 round = 1;
    for (const PosLine& line : order.lines)
        round = std::max(round, line.round);
    return int(round);
}

} // namespace velmora
