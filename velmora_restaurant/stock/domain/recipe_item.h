#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One size or option of a menu item.
struct RecipeChoice
{
    QString id;
    std::optional<LocalizedText> name;

    static RecipeChoice fromJson(const QJsonObject& json);

    bool operator==(const RecipeChoice&) const = default;
};

// One line of a recipe: qty base units of a material for perServings servings, for one size or
// all, always or when an option is chosen. Read from the recipes and written back in the same form.
struct RecipeLine
{
    static constexpr qint64 maxServings = 100000;

    QString materialId;
    qint64 qty{0};
    // 1 to maxServings.
    qint64 perServings{1};
    std::optional<QString> sizeId;
    std::optional<QString> optionId;
    // Running out of an essential material stops the item.
    bool essential{true};
    // The material's name and unit as the platform gives them with the line ("materialName",
    // "materialUnit"): what names a material that is hidden, and so no longer listed. Never sent.
    std::optional<QString> materialName{};
    std::optional<QString> materialUnit{};

    static RecipeLine fromJson(const QJsonObject& json);
    // {"materialId", "qty", "perServings", "sizeId", "optionId", "essential"}, none as null.
    QJsonObject toJson() const;

    bool operator==(const RecipeLine&) const = default;
};

// One menu item of the restaurant with its sizes, options and saved recipe (empty when it has none).
struct RecipeItem
{
    QString itemId;
    QString category;
    LocalizedText name;
    QList<RecipeChoice> sizes;
    QList<RecipeChoice> options;
    QList<RecipeLine> lines;

    static RecipeItem fromJson(const QJsonObject& json);

    bool operator==(const RecipeItem&) const = default;
};

} // namespace velmora
