/*
 * Shows the latest operations as two-line entries, or a text when there are none. Each display()
 * refreshes the title and the empty text, but the entries are replaced only if the operations, the
 * language or the text colour differ from those last shown. This matters because the page calls
 * display() on every change of the form, including each step of the slider.
 */
#include "velmora_rewards/ui/rewards_recent_card.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_rewards/l10n/rewards_strings.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString kSep = QStringLiteral(" · ");

// The two lines of one operation.
QWidget* operationLine(const RewardsOperation& operation, int index, const RewardsStrings& strings,
                       const rewards_ui::Money& money, const QString& language, const VmColors& colors)
{
    // Has no parent yet; the layout it is added to in display() places it under m_lines.
    auto* line = new QWidget;
    auto* column = new QVBoxLayout(line);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    const QString prefix = QString::fromLatin1(RewardsRecentCard::lineKeyPrefix) + QString::number(index);
    auto* title = new BidiText(line);
    title->setObjectName(prefix + QStringLiteral("-title"));
    // A sector without a text of its own shows its key, such as "sec_" followed by the sector,
    // because t() falls back to the key.
    setStyledText(title,
                  strings.t(QString(QStringLiteral("sec_") + operation.sector)) + kSep + money(operation.amountMinor),
                  colors.text, language, VmTextRole::bodyMedium, true);
    column->addWidget(title);
    QStringList details{strings.t(QString(QStringLiteral("st_") + operation.status))};
    // The status always comes first. A bonus of 0 adds nothing, while the capped note is tested
    // separately and can follow the status directly.
    if (operation.bonusMinor > 0)
        details.append(strings.t(u"bonusPlus", {{QStringLiteral("b"), money(operation.bonusMinor)}}));
    if (operation.bonusCapped)
        details.append(strings.t(u"capped"));
    auto* detail = new BidiText(line);
    detail->setObjectName(prefix + QStringLiteral("-detail"));
    setStyledText(detail, details.join(kSep), colors.textMuted, language, VmTextRole::bodySmall);
    column->addWidget(detail);
    return line;
}

} // namespace

RewardsRecentCard::RewardsRecentCard(QWidget* parent) : RewardsCard("rewards-recent", parent)
{
    QVBoxLayout* column = this->column();
    m_none = addPlainTextLabel(column, noneKey);
    m_lines = new QWidget(column->parentWidget());
    m_column = flushColumn(m_lines, 4);
    column->addWidget(m_lines);
}

void RewardsRecentCard::display(const QList<RewardsOperation>& recent, const RewardsStrings& strings,
                                const rewards_ui::Money& money, const QString& language, const VmColors& colors)
{
    showTitle(strings.t(u"recent"), language, colors);
    setStyledText(m_none, strings.t(u"none"), colors.textMuted, language, VmTextRole::bodyMedium);
    WidgetStyle::setVisible(m_none, recent.isEmpty());
    WidgetStyle::setVisible(m_lines, !recent.isEmpty());
    // The text colour stands for the theme here. The money formatter is not compared, so callers
    // must keep passing an equivalent one. An empty layout never takes this exit, but for an empty
    // list the rest has nothing to build.
    if (recent == m_shown && language == m_shownLanguage && colors.text == m_shownInk && m_column->count() > 0)
        return;
    m_shown = recent;
    m_shownLanguage = language;
    m_shownInk = colors.text;
    // takeAt() hands over the layout item, and deleting that item does not delete its widget, so
    // the two are disposed of separately. The loop ends when takeAt() returns null for the emptied
    // layout.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* old = item->widget())
            discardLater(old);
        delete item;
    }
    // The position becomes part of the keys, so the numbering starts at 0 again with each new
    // list.
    for (int i = 0; i < recent.size(); ++i)
        m_column->addWidget(operationLine(recent.at(i), i, strings, money, language, colors));
}

} // namespace velmora
