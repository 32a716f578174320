/*
 * Shows a list of point entries as rows in a card, or a single line of text when the list is
 * empty. display() is the only way in: it rebuilds the row widgets when the entries differ from
 * those shown last, then writes text and colour into the rows on each call. Widget creation and
 * styling are kept apart, so a change of language or theme reuses the existing rows.
 */
#include "velmora_restaurant/loyalty/ui/points_history_card.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/l10n/points_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdlib>

namespace velmora {

PointsHistoryCard::PointsHistoryCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pts-history"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_empty = plainTextLabel(this, emptyKey);
    column->addWidget(m_empty);
    auto* rows = new QWidget;
    m_rowsColumn = flushColumn(rows, 0);
    m_card = VmCard::ofRows(rows, this);
    column->addWidget(m_card);
}

PointsHistoryCard::~PointsHistoryCard() = default;

// Replaces all rows with new widgets that have no text yet. Afterwards m_rows and m_shown have the
// same length and order, which display() needs because it reads both with one index.
void PointsHistoryCard::rebuildRows(const QList<PointsEntry>& history)
{
    for (const Row& row : std::as_const(m_rows)) {
        // The first row has no divider, so the pointer can be null here.
        if (row.divider)
            discardLater(row.divider);
        discardLater(row.row);
    }
    // Cleared at once, so no pointer to a discarded widget is left for display() to use.
    m_rows.clear();
    QWidget* owner = m_card->child();
    for (const PointsEntry& entry : history) {
        Row row;
        // A divider goes before each row except the first: three entries give two dividers. The
        // test works because the list was cleared above and a row is appended only at the end of
        // its turn.
        if (!m_rows.isEmpty()) {
            row.divider = new VmDivider(owner);
            row.divider->setFixedHeight(1);
            m_rowsColumn->addWidget(row.divider);
        }
        const QString id = QString::number(entry.postingId);
        row.row = new QWidget(owner);
        // Posting 42 gives the row "pts-entry-42" and its amount "pts-entry-amount-42".
        row.row->setObjectName(QString::fromLatin1(entryKeyPrefix) + id);
        auto* line = new QHBoxLayout(row.row);
        line->setContentsMargins(16, 10, 16, 10);
        line->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        row.title = plainTextLabel(row.row);
        texts->addWidget(row.title);
        row.date = plainTextLabel(row.row);
        texts->addWidget(row.date);
        line->addLayout(texts, 1);
        row.amount = plainTextLabel(row.row);
        row.amount->setObjectName(QString::fromLatin1(amountKeyPrefix) + id);
        // The amount keeps to one line; title and date, with stretch 1, take the remaining width.
        row.amount->setWordWrap(false);
        line->addWidget(row.amount, 0, Qt::AlignVCenter);
        m_rowsColumn->addWidget(row.row);
        m_rows.append(row);
    }
    m_shown = history;
}

void PointsHistoryCard::display(const QList<PointsEntry>& history, const QString& language)
{
    const VmColors& colors = vm(this);
    WidgetStyle::setVisible(m_empty, history.isEmpty());
    WidgetStyle::setVisible(m_card, !history.isEmpty());
    setStyledText(m_empty, points_texts::historyEmpty.pick(language), colors.textMuted, language,
                  VmTextRole::bodyMedium);
    // Compares the whole list, order included. An emptied history also gets here and removes the
    // old rows, after which the loop below has nothing to do.
    if (history != m_shown)
        rebuildRows(history);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const PointsEntry& entry = m_shown.at(i);
        const Row& row = m_rows.at(i);
        setStyledText(row.title, points_page::entryTitle(language, entry) + points_page::referenceSuffix(entry),
                      colors.text, language, VmTextRole::bodyMedium, true);
        setStyledText(row.date, points_page::dateText(entry.createdAt), colors.textMuted, language,
                      VmTextRole::bodySmall);
        // A date alone: aligned by its digits it would go to the left in Arabic.
        alignToStart(row.date, language);
        // The sign is written separately, so the number is formatted from its absolute value:
        // -2500 gives "-" before the formatted 2500, in the error colour. Zero counts as added and
        // gets "+".
        const bool added = entry.amountMinor >= 0;
        setStyledText(row.amount,
                      (added ? QStringLiteral("+") : QStringLiteral("-")) +
                          ltrIsolate(formatDinarAmount(std::llabs(entry.amountMinor))),
                      added ? colors.success : colors.error, language, VmTextRole::titleSmall, true);
    }
}

} // namespace velmora
