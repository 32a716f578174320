#pragma once

#include "velmora_rewards/domain/rewards_operation.h"
#include "velmora_rewards/domain/rewards_tiers.h"

#include <QJsonObject>
#include <QList>

namespace velmora {

// The partner's rewards account as the platform sends it: whether paying with rewards is open and
// accepted here, up to which share, the bonus tiers, the balance, this month's figures and the
// latest operations. Amounts in minor units.
struct RewardsAccount
{
    bool featureEnabled{false};
    bool eligibleKind{true};
    bool enabled{false};
    // 1 ... 100.
    qint64 maxPercent{100};
    bool canEdit{false};
    RewardsTiers tiers;
    qint64 partnerMonthlyCapMinor{0};
    qint64 balanceMinor{0};
    qint64 rewardsMinor{0};
    qint64 bonusMinor{0};
    qint64 count{0};
    QList<RewardsOperation> recent;

    // Throws RewardsReadError when a value has the wrong JSON type; booleans never fail.
    static RewardsAccount fromJson(const QJsonObject& json);

    friend bool operator==(const RewardsAccount&, const RewardsAccount&) = default;
};

} // namespace velmora
