#pragma once

#include "velmora_rewards/domain/rewards_operation.h"
#include "velmora_rewards/ui/rewards_card.h"
#include "velmora_rewards/ui/rewards_ui_kit.h"

#include <QColor>
#include <QList>

class QLabel;
class QVBoxLayout;

namespace velmora {

class RewardsStrings;
struct VmColors;

// The latest rewards payments in the server's order: the sector and the amount, then the status,
// the bonus and whether the month's cap stopped it; "No rewards payments yet." without any.
class RewardsRecentCard : public RewardsCard
{
    Q_OBJECT
    Q_DISABLE_COPY(RewardsRecentCard)

public:
    static constexpr const char* noneKey = "rewards-none";
    // Each line's two texts are keyed "rewards-op-" + its index + "-title" and "-detail".
    static constexpr const char* lineKeyPrefix = "rewards-op-";

    explicit RewardsRecentCard(QWidget* parent = nullptr);

    void display(const QList<RewardsOperation>& recent, const RewardsStrings& strings, const rewards_ui::Money& money,
                 const QString& language, const VmColors& colors);

private:
    QLabel* m_none{nullptr};
    QWidget* m_lines{nullptr};
    QVBoxLayout* m_column{nullptr};
    // What the lines show now: made again only when one of these changes.
    QList<RewardsOperation> m_shown;
    QString m_shownLanguage;
    QColor m_shownInk;
};

} // namespace velmora
