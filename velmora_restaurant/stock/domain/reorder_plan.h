#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One material to order.
struct ReorderLine
{
    QString materialId;
    QString name;
    QString unit{QStringLiteral("pc")};
    qint64 onHand{0};
    // Empty when the material is bought in base units.
    QString purchaseUnit;
    // "OUT", "BELOW_MIN" or "WILL_RUN_OUT".
    QString reason{QStringLiteral("BELOW_MIN")};
    // How many purchase units, and how much in base units, to order.
    qint64 suggestedUnits{0};
    qint64 suggestedQtyBase{0};

    static ReorderLine fromJson(const QJsonObject& json);

    bool operator==(const ReorderLine&) const = default;
};

// The lines for one preferred supplier, or for the materials without one.
struct ReorderGroup
{
    // None: no preferred supplier.
    std::optional<QString> supplierName;
    // The estimated cost of the lines with a known price, and the number of lines without one.
    qint64 totalMinor{0};
    qint64 unknownCost{0};
    QList<ReorderLine> lines;

    static ReorderGroup fromJson(const QJsonObject& json);

    bool operator==(const ReorderGroup&) const = default;
};

// What to order now so that the stock lasts coverDays after a delivery leadDays away.
struct ReorderPlan
{
    QList<ReorderGroup> groups;
    qint64 coverDays{0};
    qint64 leadDays{0};

    static ReorderPlan fromJson(const QJsonObject& json);

    bool operator==(const ReorderPlan&) const = default;
};

} // namespace velmora
