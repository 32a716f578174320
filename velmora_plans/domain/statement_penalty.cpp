/*
 * Reads one penalty entry through a single JsonRecordReader, keeping the waiver flag and its
 * reason as separate fields.
 */
#include "velmora_plans/domain/statement_penalty.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

StatementPenalty StatementPenalty::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("penalty"));
    StatementPenalty penalty;
    penalty.number = in.optionalInteger("number");
    penalty.at = in.time("at");
    penalty.amountMinor = in.integer("amountMinor");
    penalty.waived = in.boolean("waived");
    penalty.waiveReason = in.optionalText("waiveReason");
    // Validates the member without storing it; a wrong type here rejects the penalty although its
    // other fields were read.
    in.checkText("kind");
    return penalty;
}

} // namespace velmora
