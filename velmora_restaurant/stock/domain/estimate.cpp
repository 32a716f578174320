/*
 * Reads the server's estimate of what the stock covers and prepares it for display. Parsing nests
 * from Estimate to items and materials, and from items to sizes; the functions after it work on
 * the parsed values without changing them. Verdicts such as status and needsOrder are taken from
 * the answer, not worked out here.
 */
#include "velmora_restaurant/stock/domain/estimate.h"

#include "velmora_restaurant/stock/domain/stock_json.h"
#include "velmora_restaurant/stock/domain/usage_drafts.h"

#include <algorithm>

namespace velmora {

namespace {

// Keeps a missing answer apart from false, so "not known whether it is enough" does not turn into
// "not enough".
std::optional<bool> optionalBoolean(const JsonRecordReader& reader, JsonKey key)
{
    if (!reader.has(key))
        return std::nullopt;
    return reader.boolean(key);
}

} // namespace

EstimateSize EstimateSize::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("estimate size")};
    return {reader.requiredText("sizeId"), reader.optionalInteger("servings")};
}

EstimateItem EstimateItem::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("estimate item")};
    EstimateItem item;
    item.itemId = reader.requiredText("itemId");
    item.name = reader.localizedText("name");
    item.servings = reader.optionalInteger("servings");
    item.limitingName = reader.optionalText("limitingName");
    item.daysLeft = reader.optionalReal("daysLeft");
    item.soldOut = exactlyTrue(reader, "soldOut");
    // Without a status the item counts as "OK"; soldOut and enoughToday are read on their own and
    // are not reconciled with it.
    item.status = reader.text("status", QStringLiteral("OK"));
    item.enoughToday = optionalBoolean(reader, "enoughToday");
    item.sizes = readEach(reader, "sizes", &EstimateSize::fromJson);
    return item;
}

EstimateMaterial EstimateMaterial::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("estimate material")};
    EstimateMaterial material;
    material.id = reader.requiredText("id");
    material.name = reader.text("name", QString());
    material.unit = reader.text("unit", QStringLiteral("pc"));
    material.onHand = reader.integer("onHand");
    // A missing rate becomes 0, while a missing daysLeft stays none, so the two cases remain
    // distinct for the coverage.
    material.avgDailyUse = reader.optionalReal("avgDailyUse").value_or(0);
    material.daysLeft = reader.optionalReal("daysLeft");
    material.status = reader.text("status", QStringLiteral("OK"));
    material.enoughToday = optionalBoolean(reader, "enoughToday");
    material.needsOrder = exactlyTrue(reader, "needsOrder");
    return material;
}

Estimate Estimate::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("estimate")};
    Estimate estimate;
    estimate.salesDays = reader.integer("salesDays");
    estimate.items = readEach(reader, "items", &EstimateItem::fromJson);
    estimate.materials = readEach(reader, "materials", &EstimateMaterial::fromJson);
    return estimate;
}

QList<EstimateMaterial> estimateCoverage(const Estimate& estimate)
{
    QList<EstimateMaterial> listed;
    for (const EstimateMaterial& material : estimate.materials) {
        // The limit counts materials listed, not materials looked at, so skipped ones use up no
        // place.
        if (listed.size() == kEstimateCoverageLimit)
            break;
        // This tests whether daysLeft is present, not its value: a material with 0 days left is
        // listed, and one without a figure is listed only when it needs ordering.
        if (material.daysLeft || material.needsOrder)
            listed.append(material);
    }
    return listed;
}

// Counts over all materials, past the coverage limit: with 14 to order the coverage stops at 10
// while this gives 14.
qsizetype estimateNeedCount(const Estimate& estimate)
{
    return std::count_if(estimate.materials.cbegin(), estimate.materials.cend(),
                         [](const EstimateMaterial& material) { return material.needsOrder; });
}

// Size ids are looked up only within entries of the same item, so an id shared by two items cannot
// bring the other one's name.
QString estimateSizeName(const QList<RecipeItem>& menu, const QString& itemId, const QString& sizeId,
                         QStringView language)
{
    for (const RecipeItem& item : menu) {
        if (item.itemId != itemId)
            continue;
        for (const RecipeChoice& size : item.sizes) {
            if (size.id == sizeId)
                return choiceLabel(size, language);
        }
    }
    // Reached when the item or its size is not in the menu; the id is shown so that the row still
    // has a label.
    return sizeId;
}

} // namespace velmora
