/*
 * Makes three equal tiles once and fills them in display(), which can be called again for new
 * counts, another language or another theme. One index ties everything together: the keys, the
 * tiles, the captions and the counts all use the same order, so a change to one means changing the
 * others. Missing counts are a state of their own, distinct from counts of zero.
 */
#include "velmora_restaurant/loyalty/ui/invite_stats_row.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/l10n/invite_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

InviteStatsRow::InviteStatsRow(QWidget* parent) : QWidget(parent)
{
    QHBoxLayout* row = flushRow(this, 12);
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        Tile& tile = m_tiles[i];
        const QString key = QString::fromLatin1(tileKeys[i]);
        tile.box = new QWidget(this);
        tile.box->setObjectName(key);
        auto* column = new QVBoxLayout(tile.box);
        column->setContentsMargins(10, 12, 10, 12);
        column->setSpacing(4);
        tile.value = WidgetStyle::label(tile.box, nullptr);
        // The number and the caption are named after their tile, for example
        // "invite-scanned-value" and "invite-scanned-caption".
        tile.value->setObjectName(key + QStringLiteral("-value"));
        tile.value->setTextFormat(Qt::PlainText);
        tile.value->setAlignment(Qt::AlignCenter);
        column->addWidget(tile.value);
        tile.caption = WidgetStyle::label(tile.box, nullptr);
        tile.caption->setObjectName(key + QStringLiteral("-caption"));
        tile.caption->setTextFormat(Qt::PlainText);
        tile.caption->setAlignment(Qt::AlignCenter);
        column->addWidget(tile.caption);
        // The same stretch for each tile keeps the widths equal as far as the contents' minimum
        // widths allow, whatever the length of the captions.
        row->addWidget(tile.box, 1);
    }
}

void InviteStatsRow::display(const std::optional<InviteStats>& stats, const QString& language)
{
    const VmColors& colors = vm(this);
    // Must follow the order of tileKeys, as the loop below pairs them by index.
    const std::array<const UiText*, 3> captions{&invite_texts::scanned, &invite_texts::registered,
                                                &invite_texts::ordered};
    // Without stats the array is all zeros, but those zeros are not displayed, because the loop
    // tests stats again before using a count.
    const std::array<qint64, 3> counts =
        stats ? std::array<qint64, 3>{stats->scanned, stats->registered, stats->ordered} : std::array<qint64, 3>{};
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        Tile& tile = m_tiles[i];
        // Index 2 is the ordered count, the last tile.
        const bool highlighted = i == 2;
        WidgetStyle::setFill(tile.box, highlighted ? colors.brandSoft : colors.surface, 14, colors.outlineVariant);
        // A held count of 0 shows "0", while no stats shows the dash. QString::number adds no
        // group separators, so 1250 appears as "1250" in each language.
        setStyledText(tile.value, stats ? ltrIsolate(QString::number(counts[i])) : QStringLiteral("—"), colors.text,
                      language, VmTextRole::headlineMedium, true);
        setStyledText(tile.caption, captions[i]->pick(language), colors.textMuted, language, VmTextRole::labelMedium);
    }
}

} // namespace velmora
