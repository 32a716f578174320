/*
 * Reads the costs answer from the outside in: parseCosts walks the items, each item its sizes, and
 * each size its amounts. Margins are taken as sent, not worked out here from price and cost.
 */
#include "velmora_restaurant/stock/domain/cost_item.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

CostSize CostSize::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("cost size")};
    CostSize size;
    size.sizeId = reader.requiredText("sizeId");
    size.costMinor = reader.integer("costMinor");
    // Price and margins stay optional so that an unknown amount is not mistaken for 0, which would
    // be a real price or a margin of nothing.
    size.priceMinor = reader.optionalInteger("priceMinor");
    size.marginMinor = reader.optionalInteger("marginMinor");
    size.marginPercent = reader.optionalInteger("marginPercent");
    size.incomplete = exactlyTrue(reader, "incomplete");
    return size;
}

CostItem CostItem::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("cost item")};
    CostItem item;
    item.itemId = reader.requiredText("itemId");
    item.name = reader.localizedText("name");
    item.sizes = readEach(reader, "sizes", &CostSize::fromJson);
    return item;
}

QList<CostItem> parseCosts(const QJsonObject& json)
{
    return readEach(JsonRecordReader{json, QStringLiteral("costs")}, "items", &CostItem::fromJson);
}

} // namespace velmora
