/*
 * Builds the stock list by reading each item in turn, then the summary; one unreadable item fails
 * the whole list.
 */
#include "velmora_restaurant/menu/domain/stock_list.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

StockList StockList::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("stock list")};
    StockList list;
    for (const QJsonObject& item : reader.objects("items"))
        list.items.append(StockItem::fromJson(item));
    // The counts are taken as sent and not recomputed from the items; without a summary they keep
    // their default of 0.
    if (const std::optional<QJsonObject> summary = reader.objectOrNone("summary")) {
        const JsonRecordReader counts{*summary, QStringLiteral("stock summary")};
        list.summary.low = counts.count("low");
        list.summary.out = counts.count("out");
    }
    return list;
}

} // namespace velmora
