#pragma once

#include "velmora_foundation/core/text/localized_text.h"
#include "velmora_restaurant/stock/domain/recipe_item.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The meals one size of an item allows.
struct EstimateSize
{
    QString sizeId;
    std::optional<qint64> servings;

    static EstimateSize fromJson(const QJsonObject& json);

    bool operator==(const EstimateSize&) const = default;
};

// One menu item with a recipe: the meals the stock allows and how long they last.
struct EstimateItem
{
    QString itemId;
    LocalizedText name;
    std::optional<qint64> servings;
    // The material that limits the meals.
    std::optional<QString> limitingName;
    // None without recent sales.
    std::optional<double> daysLeft;
    bool soldOut{false};
    // "OK", "SHORT" or "OUT": the server's verdict for today.
    QString status{QStringLiteral("OK")};
    std::optional<bool> enoughToday;
    QList<EstimateSize> sizes;

    static EstimateItem fromJson(const QJsonObject& json);

    bool operator==(const EstimateItem&) const = default;
};

// One material with its coverage at its recent use.
struct EstimateMaterial
{
    QString id;
    QString name;
    QString unit{QStringLiteral("pc")};
    qint64 onHand{0};
    // Base units used per day on average (a rate, not a quantity held).
    double avgDailyUse{0};
    std::optional<double> daysLeft;
    QString status{QStringLiteral("OK")};
    std::optional<bool> enoughToday;
    bool needsOrder{false};

    static EstimateMaterial fromJson(const QJsonObject& json);

    bool operator==(const EstimateMaterial&) const = default;
};

// What today's stock covers, from the sales of the last salesDays days.
struct Estimate
{
    qint64 salesDays{0};
    QList<EstimateItem> items;
    QList<EstimateMaterial> materials;

    static Estimate fromJson(const QJsonObject& json);

    bool operator==(const Estimate&) const = default;
};

// How many materials the coverage lists at most.
inline constexpr qsizetype kEstimateCoverageLimit = 10;

// The materials worth showing beside the meals: those that last a known number of days or need
// ordering, in the platform's order, the first kEstimateCoverageLimit of them.
QList<EstimateMaterial> estimateCoverage(const Estimate& estimate);
// How many materials need ordering, listed or not.
qsizetype estimateNeedCount(const Estimate& estimate);
// The name a size of an estimated item shows: the menu's name of that size in `language` (the menu
// items the recipes list), else the size's id.
QString estimateSizeName(const QList<RecipeItem>& menu, const QString& itemId, const QString& sizeId,
                         QStringView language);

} // namespace velmora
