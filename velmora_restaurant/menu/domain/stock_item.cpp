/*
 * Reads one stock record from JSON, leaving the optional numbers empty when there are none and
 * mapping the status code to the enum.
 */
#include "velmora_restaurant/menu/domain/stock_item.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

StockStatus stockStatusFromCode(QStringView code)
{
    if (code == u"OK")
        return StockStatus::ok;
    if (code == u"LOW")
        return StockStatus::low;
    if (code == u"OUT")
        return StockStatus::out;
    return StockStatus::untracked;
}

StockItem StockItem::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("stock item")};
    StockItem item;
    item.itemId = reader.requiredText("itemId");
    item.category = reader.text("category", QString());
    item.name = reader.localizedText("name");
    // tracked() looks at this quantity and not at the status, so the two are read independently
    // and nothing here makes them agree.
    item.stockQty = reader.optionalCount("stockQty");
    item.lowThreshold = reader.optionalCount("lowThreshold");
    // Any status the platform may add later reads as untracked, whatever its JSON type.
    item.status = stockStatusFromCode(reader.value("status").toString());
    return item;
}

} // namespace velmora
