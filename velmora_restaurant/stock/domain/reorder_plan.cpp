/*
 * Reads a reorder plan from JSON in three levels: the plan reads its groups, and each group reads
 * its lines. No quantity or cost is calculated here; the suggestions and sums are taken as sent.
 */
#include "velmora_restaurant/stock/domain/reorder_plan.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

ReorderLine ReorderLine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("reorder line")};
    ReorderLine line;
    line.materialId = reader.requiredText("materialId");
    line.name = reader.text("name", QString());
    // This fallback and the one for "reason" match the member initialisers, so a line read without
    // them equals a default one in those fields.
    line.unit = reader.text("unit", QStringLiteral("pc"));
    line.onHand = reader.integer("onHand");
    line.purchaseUnit = reader.text("purchaseUnit", QString());
    reader.checkNumber("purchaseFactor");
    line.reason = reader.text("reason", QStringLiteral("BELOW_MIN"));
    reader.checkNumber("daysLeft");
    line.suggestedUnits = reader.integer("suggestedUnits");
    line.suggestedQtyBase = reader.integer("suggestedQtyBase");
    reader.checkNumber("estCostMinor");
    return line;
}

ReorderGroup ReorderGroup::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("reorder group")};
    reader.checkText("supplierId");
    reader.checkText("supplierPhone");
    ReorderGroup group;
    group.supplierName = reader.optionalText("supplierName");
    // The sum and the count of lines without a price are not derived from `lines`, so code that
    // removes or edits lines must adjust them itself.
    group.totalMinor = reader.integer("totalMinor");
    group.unknownCost = reader.integer("unknownCost");
    group.lines = readEach(reader, "lines", &ReorderLine::fromJson);
    return group;
}

ReorderPlan ReorderPlan::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("reorder plan")};
    ReorderPlan plan;
    plan.groups = readEach(reader, "groups", &ReorderGroup::fromJson);
    // Checked but not stored: the number of lines has to be taken from the groups.
    reader.checkNumber("count");
    plan.coverDays = reader.integer("coverDays");
    plan.leadDays = reader.integer("leadDays");
    return plan;
}

} // namespace velmora
