/*
 * Reads one commission entry through a single JsonRecordReader. The order's number, time and
 * amount are optional fields, so a missing value stays distinct from zero; the commission itself
 * is a plain number.
 */
#include "velmora_plans/domain/statement_commission.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

StatementCommission StatementCommission::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("commission"));
    StatementCommission commission;
    commission.number = in.optionalInteger("number");
    commission.at = in.time("at");
    commission.orderMinor = in.optionalInteger("orderMinor");
    commission.commissionMinor = in.integer("commissionMinor");
    return commission;
}

} // namespace velmora
