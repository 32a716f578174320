#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The cost of one size's recipe against its price.
struct CostSize
{
    QString sizeId;
    qint64 costMinor{0};
    std::optional<qint64> priceMinor;
    std::optional<qint64> marginMinor;
    // Whole percent, the fraction dropped.
    std::optional<qint64> marginPercent;
    // A material of the recipe has no known price.
    bool incomplete{false};

    static CostSize fromJson(const QJsonObject& json);

    bool operator==(const CostSize&) const = default;
};

// The cost of one menu item's recipe, size by size.
struct CostItem
{
    QString itemId;
    LocalizedText name;
    QList<CostSize> sizes;

    static CostItem fromJson(const QJsonObject& json);

    bool operator==(const CostItem&) const = default;
};

// The items of the costs answer ("items"; absent gives none).
QList<CostItem> parseCosts(const QJsonObject& json);

} // namespace velmora
