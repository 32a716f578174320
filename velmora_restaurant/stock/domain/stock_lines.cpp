/*
 * Writes stocktake, production and purchase lines as JSON objects with their values just as they
 * stand, so the ranges and the unit code must be right before toJson is called.
 */
#include "velmora_restaurant/stock/domain/stock_lines.h"

namespace velmora {

QJsonObject CountLine::toJson() const
{
    return {{QStringLiteral("materialId"), materialId}, {QStringLiteral("counted"), counted}};
}

QJsonObject ProductionInput::toJson() const
{
    return {{QStringLiteral("materialId"), materialId}, {QStringLiteral("qty"), qty}};
}

QJsonObject PurchaseLine::toJson() const
{
    return {{QStringLiteral("materialId"), materialId},
            {QStringLiteral("qty"), qty},
            {QStringLiteral("unit"), unit},
            {QStringLiteral("unitPriceMinor"), unitPriceMinor}};
}

} // namespace velmora
