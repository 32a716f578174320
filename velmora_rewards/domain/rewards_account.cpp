/*
 * Turns the platform's rewards answer into a RewardsAccount, handing the tiers and each recent
 * operation to their own readers. The account is built locally, so an error thrown on the way
 * leaves no half-filled result.
 */
#include "velmora_rewards/domain/rewards_account.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <algorithm>

namespace velmora {

RewardsAccount RewardsAccount::fromJson(const QJsonObject& json)
{
    const QString record = QStringLiteral("rewards");
    const JsonRecordReader in(json, record);
    RewardsAccount account;
    account.featureEnabled = in.isTrue("featureEnabled");
    const QJsonValue eligible = in.value("eligibleKind");
    // Only an explicit JSON false makes the kind ineligible; absent, null or any other value
    // leaves it true.
    account.eligibleKind = !(eligible.isBool() && !eligible.toBool());

    const JsonRecordReader acceptance(in.object("acceptance"), record);
    account.enabled = acceptance.isTrue("enabled");
    // An absent share counts as 100; a sent 0 becomes 1 and 250 becomes 100.
    account.maxPercent = std::clamp<qint64>(acceptance.boundedInteger("maxPercent", 100), 1, 100);

    account.canEdit = in.isTrue("canEdit");
    account.tiers = RewardsTiers::fromJson(in.value("tiers"));
    account.partnerMonthlyCapMinor = in.boundedInteger("partnerMonthlyCapMinor");
    account.balanceMinor = in.boundedInteger("balanceMinor");

    const JsonRecordReader month(in.object("month"), record);
    account.rewardsMinor = month.boundedInteger("rewardsMinor");
    account.bonusMinor = month.boundedInteger("bonusMinor");
    account.count = month.boundedInteger("count");

    // The operations keep the order in which they were sent.
    for (const QJsonObject& operation : in.objects("recent"))
        account.recent.append(RewardsOperation::fromJson(operation));
    return account;
}

} // namespace velmora
