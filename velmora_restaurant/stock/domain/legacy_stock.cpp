/*
 * Reads the platform's answers about old per-item stock into plain values: the items still
 * pending, and the outcome of a move. Some members are read without being kept.
 */
#include "velmora_restaurant/stock/domain/legacy_stock.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

LegacyItem LegacyItem::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("legacy item")};
    LegacyItem item;
    item.itemId = reader.requiredText("itemId");
    item.name = reader.localizedText("name");
    item.qty = reader.integer("qty");
    item.soldOut = exactlyTrue(reader, "soldOut");
    reader.checkNumber("lowThreshold");
    return item;
}

LegacyOverview LegacyOverview::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("legacy stock")};
    // The result is dropped on purpose: only the pending items go into the overview.
    reader.list("migrated");
    return {readEach(reader, "pending", &LegacyItem::fromJson)};
}

LegacyMigrated LegacyMigrated::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("legacy move")};
    const QList<QJsonObject> rows = reader.objects("migrated");
    LegacyMigrated migrated;
    // Three rows without a "count" give 3. A given count wins even when it differs from the number
    // of rows, while the two tallies below come from the rows alone.
    migrated.count = reader.optionalInteger("count").value_or(rows.size());
    for (const QJsonObject& row : rows) {
        const JsonRecordReader rowReader{row, QStringLiteral("moved item")};
        migrated.keptSoldOutCount += exactlyTrue(rowReader, "keptSoldOut") ? 1 : 0;
        migrated.renamedCount += exactlyTrue(rowReader, "renamed") ? 1 : 0;
    }
    return migrated;
}

} // namespace velmora
