// Fuzzes the rewards account's records as read from the platform's JSON: the account with its tiers
// and latest operations, an operation, and the tiers alone (an object or null).

#include "fuzz/fuzz_json.h"
#include "velmora_rewards/domain/rewards_account.h"
#include "velmora_rewards/domain/rewards_operation.h"
#include "velmora_rewards/domain/rewards_tiers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const QJsonValue answer = fuzz::answerOf(data, size);
    for (const QJsonObject& record : fuzz::recordsOf(answer)) {
        fuzz::refusable([&] { (void)RewardsAccount::fromJson(record).tiers.bonus(RewardsTiers::exampleAmountMinor); });
        fuzz::refusable([&] { (void)RewardsOperation::fromJson(record); });
        fuzz::refusable([&] {
            // The example the page explains the tiers with, at every share of the amount.
            const RewardsTiers tiers = RewardsTiers::fromJson(record);
            for (const qint64 reward :
                 {qint64(1), RewardsTiers::exampleAmountMinor / 2, RewardsTiers::exampleAmountMinor})
                (void)tiers.bonus(reward);
        });
    }
    return 0;
}
