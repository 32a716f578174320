/*
 * Reads a consumption rule from JSON and writes its saved form, which is narrower than what is
 * read.
 */
#include "velmora_restaurant/stock/domain/consume_rule.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

ConsumeRule ConsumeRule::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("consumption rule")};
    ConsumeRule rule;
    rule.materialId = reader.requiredText("materialId");
    rule.orderType = reader.text("orderType", QStringLiteral("ALL"));
    rule.perOrder = reader.integer("perOrder");
    rule.perMeal = reader.integer("perMeal");
    return rule;
}

QJsonObject ConsumeRule::toJson() const
{
    // materialId is left out, so the caller must say which material the rule belongs to; this
    // object alone lacks a field that fromJson requires.
    return QJsonObject{{QStringLiteral("orderType"), orderType},
                       {QStringLiteral("perOrder"), perOrder},
                       {QStringLiteral("perMeal"), perMeal}};
}

} // namespace velmora
