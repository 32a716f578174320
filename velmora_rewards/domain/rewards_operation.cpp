#include "velmora_rewards/domain/rewards_operation.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

RewardsOperation RewardsOperation::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("rewards operation"));
    RewardsOperation operation;
    operation.sector = in.text("sector", QString());
    operation.amountMinor = in.boundedInteger("amountMinor");
    operation.bonusMinor = in.boundedInteger("bonusMinor");
    operation.bonusCapped = in.isTrue("bonusCapped");
    operation.status = in.text("status", QString());
    // Sent with every operation and not shown, but still a number when present.
    in.boundedInteger("baseMinor");
    return operation;
}

} // namespace velmora
