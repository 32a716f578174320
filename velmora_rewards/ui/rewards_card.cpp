/*
 * Sets up the frame that the rewards cards share. The title enters the column first, so parts
 * added by a derived card fall below it; its text stays unset until showTitle() is called.
 */
#include "velmora_rewards/ui/rewards_card.h"

#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_colors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

RewardsCard::RewardsCard(const char* key, QWidget* parent)
    : VmCard(nullptr, QMargins{16, 16, 16, 16}, std::nullopt, 1, parent)
{
    setObjectName(QString::fromLatin1(key));
    m_column = cardColumn(this, 8);
    m_title = addPlainTextLabel(m_column);
}

void RewardsCard::showTitle(const QString& text, const QString& language, const VmColors& colors)
{
    setStyledText(m_title, text, colors.text, language, VmTextRole::titleMedium, true);
}

} // namespace velmora
