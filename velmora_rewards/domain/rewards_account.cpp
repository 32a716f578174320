#include "velmora_rewards/domain/rewards_account.h"

#include "velmora_rewards/domain/rewards_json.h"
#include "velmora_rewards/domain/rewards_read_error.h"

#include <QJsonArray>

#include <algorithm>

namespace velmora {

RewardsAccount RewardsAccount::fromJson(const QJsonObject& json)
{
    using namespace rewards_json;
    RewardsAccount account;
    account.featureEnabled = isTrue(json, QStringLiteral("featureEnabled"));
    const QJsonValue eligible = json.value(QStringLiteral("eligibleKind"));
    account.eligibleKind = !(eligible.isBool() && !eligible.toBool());

    const QJsonObject acceptance = object(json, QStringLiteral("acceptance"));
    account.enabled = isTrue(acceptance, QStringLiteral("enabled"));
    account.maxPercent = std::clamp<qint64>(integer(acceptance, QStringLiteral("maxPercent"), 100), 1, 100);

    account.canEdit = isTrue(json, QStringLiteral("canEdit"));
    account.tiers = RewardsTiers::fromJson(json.value(QStringLiteral("tiers")));
    account.partnerMonthlyCapMinor = integer(json, QStringLiteral("partnerMonthlyCapMinor"));
    account.balanceMinor = integer(json, QStringLiteral("balanceMinor"));

    const QJsonObject month = object(json, QStringLiteral("month"));
    account.rewardsMinor = integer(month, QStringLiteral("rewardsMinor"));
    account.bonusMinor = integer(month, QStringLiteral("bonusMinor"));
    account.count = integer(month, QStringLiteral("count"));

    const QJsonValue recent = json.value(QStringLiteral("recent"));
    if (!recent.isUndefined() && !recent.isNull()) {
        if (!recent.isArray())
            throw RewardsReadError("rewards: \"recent\" is not a list");
        for (const QJsonValue& entry : recent.toArray()) {
            if (!entry.isObject())
                throw RewardsReadError("rewards: an operation of \"recent\" is not an object");
            account.recent.append(RewardsOperation::fromJson(entry.toObject()));
        }
    }
    return account;
}

} // namespace velmora
