#pragma once

#include "velmora_rewards/ui/rewards_card.h"
#include "velmora_rewards/ui/rewards_ui_kit.h"

#include <array>

class QFrame;
class QLabel;

namespace velmora {

class RewardsStrings;
struct RewardsAccount;
struct VmColors;

// The partner's rewards balance and this month's figures: received in rewards, bonus, operations.
class RewardsBalanceCard : public RewardsCard
{
    Q_OBJECT
    Q_DISABLE_COPY(RewardsBalanceCard)

public:
    static constexpr const char* balanceKey = "rewards-balance";

    explicit RewardsBalanceCard(QWidget* parent = nullptr);

    void display(const RewardsAccount& account, const RewardsStrings& strings, const rewards_ui::Money& money,
                 const QString& language, const VmColors& colors);

private:
    QLabel* m_balance{nullptr};
    QLabel* m_help{nullptr};
    QFrame* m_divider{nullptr};
    QLabel* m_month{nullptr};
    // Label and value of the month's three lines.
    std::array<std::pair<QLabel*, QLabel*>, 3> m_lines{};
};

} // namespace velmora
