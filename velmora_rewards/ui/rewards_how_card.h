#pragma once

#include "velmora_rewards/ui/rewards_card.h"
#include "velmora_rewards/ui/rewards_ui_kit.h"

#include <array>

class QLabel;

namespace velmora {

class BidiText;
class RewardsStrings;
struct RewardsAccount;
struct VmColors;

// "How is your bonus calculated?": the three tiers of the account and the worked example of a
// 1000 DA order at the share of the form, which follows the slider as it moves.
class RewardsHowCard : public RewardsCard
{
    Q_OBJECT
    Q_DISABLE_COPY(RewardsHowCard)

public:
    static constexpr const char* exampleKey = "rewards-example";

    explicit RewardsHowCard(QWidget* parent = nullptr);

    void display(const RewardsAccount& account, int maxPercent, const RewardsStrings& strings,
                 const rewards_ui::Money& money, const QString& language, const VmColors& colors);

private:
    QLabel* m_intro{nullptr};
    std::array<BidiText*, 3> m_tiers{};
    BidiText* m_example{nullptr};
    BidiText* m_rules{nullptr};
};

} // namespace velmora
