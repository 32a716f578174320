/*
 * Explains the bonus in words and with a worked example, using the rates of the account and the
 * share currently in the form. The constructor fixes the order of the paragraphs, and display()
 * writes all of them again on each call, so the example is recalculated with every change of the
 * share. Nothing is stored between calls.
 */
#include "velmora_rewards/ui/rewards_how_card.h"

#include "velmora_foundation/core/money/saturated_sum.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_rewards/domain/rewards_account.h"
#include "velmora_rewards/l10n/rewards_strings.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

RewardsHowCard::RewardsHowCard(QWidget* parent) : RewardsCard("rewards-how", parent)
{
    QVBoxLayout* column = this->column();
    QWidget* body = column->parentWidget();
    m_intro = addPlainTextLabel(column);
    for (std::size_t i = 0; i < m_tiers.size(); ++i) {
        m_tiers[i] = new BidiText(body);
        // Keys count from 1 while the array counts from 0, giving "rewards-tier-1" to
        // "rewards-tier-3".
        m_tiers[i]->setObjectName(QStringLiteral("rewards-tier-%1").arg(i + 1));
        column->addWidget(m_tiers[i]);
    }
    m_example = new BidiText(body);
    m_example->setObjectName(QString::fromLatin1(exampleKey));
    column->addWidget(m_example);
    m_rules = new BidiText(body);
    m_rules->setObjectName(QStringLiteral("rewards-rules"));
    column->addWidget(m_rules);
}

void RewardsHowCard::display(const RewardsAccount& account, int maxPercent, const RewardsStrings& strings,
                             const rewards_ui::Money& money, const QString& language, const VmColors& colors)
{
    showTitle(strings.t(u"howTitle"), language, colors);
    setStyledText(m_intro, strings.t(u"howIntro"), colors.textMuted, language, VmTextRole::bodyMedium);
    const QString bullet = QStringLiteral("• ");
    // Turns a tier's rate into the "{p}" argument of its text. Only the first two tiers use it:
    // the third text is fetched without arguments, so a "{p}" written there would be shown as it
    // stands.
    const auto tier = [&](qint64 bp) {
        return RewardsStrings::Args{{QStringLiteral("p"), rewards_ui::percentText(RewardsTiers::percent(bp))}};
    };
    setStyledText(m_tiers[0], bullet + strings.t(u"tierUnder", tier(account.tiers.underHalfBp)), colors.text, language,
                  VmTextRole::bodyMedium);
    setStyledText(m_tiers[1], bullet + strings.t(u"tierHalf", tier(account.tiers.halfToFullBp)), colors.text, language,
                  VmTextRole::bodyMedium);
    setStyledText(m_tiers[2], bullet + strings.t(u"tierFull"), colors.text, language, VmTextRole::bodyMedium);

    // Multiplying before dividing keeps the integer arithmetic right: for a 1000 DA order at 50
    // percent, 50 * 1000 / 100 gives 500 DA, whereas 50 / 100 would already be 0.
    const qint64 rewards = maxPercent * RewardsTiers::exampleAmountMinor / 100;
    // The part paid in rewards plus the bonus on that part, not the whole order: at a share of 50
    // it is 500 DA and the bonus that the account's tiers give for 500 DA.
    const qint64 got = saturatedSum(rewards, account.tiers.bonus(rewards));
    setStyledText(m_example,
                  strings.t(u"example", {{QStringLiteral("total"), money(RewardsTiers::exampleAmountMinor)},
                                         {QStringLiteral("rewards"), money(rewards)},
                                         {QStringLiteral("got"), money(got)}}),
                  colors.text, language, VmTextRole::bodyMedium, true);
    setStyledText(m_rules, strings.t(u"rules", {{QStringLiteral("cap"), money(account.partnerMonthlyCapMinor)}}),
                  colors.textMuted, language, VmTextRole::bodySmall);
}

} // namespace velmora
