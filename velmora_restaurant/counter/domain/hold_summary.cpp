/*
 * Reduces a held cart to its id, label and number of lines; a missing or mistyped cart reads as an
 * empty object, so the count falls to 0 without a check of its own.
 */
#include "velmora_restaurant/counter/domain/hold_summary.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonArray>
#include <QJsonValue>

namespace velmora {

HoldSummary HoldSummary::of(const QJsonObject& hold)
{
    const QJsonValue lines = hold.value(QStringLiteral("cart")).toObject().value(QStringLiteral("lines"));
    return HoldSummary{JsonRecordReader::looseTextOf(hold.value(QStringLiteral("id"))),
                       JsonRecordReader::looseTextOf(hold.value(QStringLiteral("label"))),
                       lines.isArray() ? int(lines.toArray().size()) : 0};
}

} // namespace velmora
