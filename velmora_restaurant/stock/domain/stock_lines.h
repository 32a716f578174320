#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// The lines the stock screens send, each in its written form. Quantities are whole base units,
// except a purchase line entered in purchase units.

// One counted material of a stocktake: {"materialId", "counted"}.
struct CountLine
{
    QString materialId;
    qint64 counted{0};

    QJsonObject toJson() const;
    bool operator==(const CountLine&) const = default;
};

// One material a production batch uses: {"materialId", "qty"}.
struct ProductionInput
{
    QString materialId;
    qint64 qty{0};

    QJsonObject toJson() const;
    bool operator==(const ProductionInput&) const = default;
};

// One line of a purchase invoice: {"materialId", "qty", "unit", "unitPriceMinor"}; unit is "BASE"
// (qty in base units) or "PURCHASE" (qty in purchase units), the price per unit entered.
struct PurchaseLine
{
    QString materialId;
    qint64 qty{0};
    QString unit{QStringLiteral("BASE")};
    qint64 unitPriceMinor{0};

    QJsonObject toJson() const;
    bool operator==(const PurchaseLine&) const = default;
};

} // namespace velmora
