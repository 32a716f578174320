/*
 * Lays out the balance, a divider and three figures of the month once, then fills in the texts on
 * each display(). The rows are tied together by position alone: the key, the pair of labels and
 * the pair of texts at one index belong to the same line. The card keeps no account data, so a
 * change of language, theme or account needs a new display() call.
 */
#include "velmora_rewards/ui/rewards_balance_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_rewards/domain/rewards_account.h"
#include "velmora_rewards/l10n/rewards_strings.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {

// In the order of the lines built in display(): rewards, bonus, count. Reordering one list without
// the other would put a figure under the wrong key.
constexpr std::array<const char*, 3> kLineKeys{"rewards-month-rewards", "rewards-month-bonus", "rewards-month-count"};

} // namespace

RewardsBalanceCard::RewardsBalanceCard(QWidget* parent) : RewardsCard("rewards-balance-card", parent)
{
    QVBoxLayout* column = this->column();
    QWidget* body = column->parentWidget();
    m_balance = addPlainTextLabel(column, balanceKey);
    m_help = addPlainTextLabel(column);
    m_divider = new VmDivider(body);
    m_divider->setFixedHeight(1);
    column->addWidget(m_divider);
    m_month = addPlainTextLabel(column);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        QLabel* label = plainTextLabel(body);
        QLabel* value = plainTextLabel(body, kLineKeys[i]);
        // The figure stays on one line, while the label beside it takes the remaining width and
        // gives way first.
        value->setWordWrap(false);
        // Trailing rather than right, so the figures move to the left edge in a right-to-left
        // layout.
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        row->addWidget(label, 1);
        row->addWidget(value);
        column->addLayout(row);
        m_lines[i] = {label, value};
    }
}

void RewardsBalanceCard::display(const RewardsAccount& account, const RewardsStrings& strings,
                                 const rewards_ui::Money& money, const QString& language, const VmColors& colors)
{
    showTitle(strings.t(u"balanceTitle"), language, colors);
    setStyledText(m_balance, money(account.balanceMinor), colors.text, language, VmTextRole::headlineSmall, true);
    setStyledText(m_help, strings.t(u"balanceHelp"), colors.textMuted, language, VmTextRole::bodySmall);
    setStyledText(m_month, strings.t(u"month"), colors.text, language, VmTextRole::titleSmall, true);
    // Must have as many entries as m_lines, because the loop below uses one index for both. The
    // count is a plain number and does not pass through the money formatter, so it is isolated
    // here to keep its digits in order within Arabic text.
    const std::array<std::pair<QString, QString>, 3> lines{
        std::pair{strings.t(u"monthRewards"), money(account.rewardsMinor)},
        std::pair{strings.t(u"monthBonus"), money(account.bonusMinor)},
        std::pair{strings.t(u"monthCount"), ltrIsolate(QString::number(account.count))}};
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        setStyledText(m_lines[i].first, lines[i].first, colors.textMuted, language, VmTextRole::bodyMedium);
        setStyledText(m_lines[i].second, lines[i].second, colors.text, language, VmTextRole::bodyMedium, true);
    }
}

} // namespace velmora
