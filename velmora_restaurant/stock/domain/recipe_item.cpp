/*
 * Reads menu items with their sizes, options and recipe lines from JSON, and writes a recipe line
 * back. RecipeItem reads its three lists through the readers of the nested types; only RecipeLine
 * has a way out, toJson.
 */
#include "velmora_restaurant/stock/domain/recipe_item.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

#include <algorithm>

namespace velmora {

RecipeChoice RecipeChoice::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("recipe choice")};
    RecipeChoice choice;
    choice.id = reader.requiredText("id");
    // Only a name that is present is read, so a choice without one keeps `name` as none.
    if (reader.has("name"))
        choice.name = reader.localizedText("name");
    return choice;
}

RecipeLine RecipeLine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("recipe line")};
    RecipeLine line;
    line.materialId = reader.requiredText("materialId");
    line.qty = reader.integer("qty");
    // Brought into range rather than refused: 0 becomes 1 and 250000 becomes 100000.
    line.perServings = std::clamp(reader.integer("perServings"), qint64(1), maxServings);
    line.sizeId = reader.optionalText("sizeId");
    line.optionId = reader.optionalText("optionId");
    line.essential = unlessExactlyFalse(reader, "essential");
    line.materialName = reader.optionalText("materialName");
    line.materialUnit = reader.optionalText("materialUnit");
    return line;
}

// Writes perServings as it stands, since the range is applied only in fromJson; code that sets it
// by hand must keep it within 1 to maxServings. A line read back from this has no material name or
// unit.
QJsonObject RecipeLine::toJson() const
{
    return QJsonObject{{QStringLiteral("materialId"), materialId},     {QStringLiteral("qty"), qty},
                       {QStringLiteral("perServings"), perServings},   {QStringLiteral("sizeId"), orNull(sizeId)},
                       {QStringLiteral("optionId"), orNull(optionId)}, {QStringLiteral("essential"), essential}};
}

RecipeItem RecipeItem::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("recipe item")};
    RecipeItem item;
    item.itemId = reader.requiredText("itemId");
    item.category = reader.text("category", QString());
    item.name = reader.localizedText("name");
    item.sizes = readEach(reader, "sizes", &RecipeChoice::fromJson);
    item.options = readEach(reader, "options", &RecipeChoice::fromJson);
    item.lines = readEach(reader, "lines", &RecipeLine::fromJson);
    return item;
}

} // namespace velmora
