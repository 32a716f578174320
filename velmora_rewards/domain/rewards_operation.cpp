#include "velmora_rewards/domain/rewards_operation.h"

#include "velmora_rewards/domain/rewards_json.h"

namespace velmora {

RewardsOperation RewardsOperation::fromJson(const QJsonObject& json)
{
    using namespace rewards_json;
    RewardsOperation operation;
    operation.sector = text(json, QStringLiteral("sector"));
    operation.amountMinor = integer(json, QStringLiteral("amountMinor"));
    operation.bonusMinor = integer(json, QStringLiteral("bonusMinor"));
    operation.bonusCapped = isTrue(json, QStringLiteral("bonusCapped"));
    operation.status = text(json, QStringLiteral("status"));
    // Sent with every operation and not shown, but still a number when present.
    integer(json, QStringLiteral("baseMinor"));
    return operation;
}

} // namespace velmora
