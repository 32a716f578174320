#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// How much of a consumable goes with each order of a type ("ALL", "DELIVERY", "PICKUP", "TABLE"):
// perOrder once per order, perMeal for each meal, in the material's base unit.
struct ConsumeRule
{
    QString materialId;
    QString orderType{QStringLiteral("ALL")};
    qint64 perOrder{0};
    qint64 perMeal{0};

    static ConsumeRule fromJson(const QJsonObject& json);
    // {"orderType", "perOrder", "perMeal"}: a rule as the rules of one material are saved.
    QJsonObject toJson() const;

    bool operator==(const ConsumeRule&) const = default;
};

} // namespace velmora
