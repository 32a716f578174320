/*
 * Lays the table cards out on one content widget and makes them in portions, so a large room does
 * not hold up the event loop. show() stores what to display and calls fill(), which makes or drops
 * cards, updates the existing ones and calls place(). When cards were made, another turn is
 * scheduled, and nextTurn() calls fill() again from the stored state until each table has its
 * card. Resizing only repeats place().
 */
#include "velmora_restaurant/tables/ui/tables_grid.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"
#include "velmora_restaurant/tables/ui/table_card.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

namespace velmora {

TablesGrid::TablesGrid(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("tables-grid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_empty = WidgetStyle::label(m_content, "tables-empty");
    m_empty->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    setWidget(m_content);
}

// Rounding up keeps a card within cardMax: 700 px with a maximum of 160 gives ceil(712 / 172) = 5
// columns of 130 px, where 4 would need 166 px. A width of zero or less gives 0, on which place()
// leaves the cards as they are.
int TablesGrid::columnsFor(int width, int cardMax)
{
    if (width <= 0)
        return 0;
    const int columns = int(std::ceil(double(width + spacing) / double(cardMax + spacing)));
    return qBound(1, columns, 1000);
}

void TablesGrid::show(const QList<DineTable>& tables, const std::optional<QString>& selectedId, bool wide,
                      const QString& language)
{
    m_wide = wide;
    m_tables = tables;
    m_selectedId = selectedId;
    m_language = language;
    fill();
    WidgetStyle::setText(m_empty, tables_texts::noTables.pick(language));
    WidgetStyle::setTextStyle(m_empty, vm(this).text, language, VmTextRole::bodyLarge);
    m_empty->setVisible(tables.isEmpty());
}

void TablesGrid::fill()
{
    // Cards belong to positions, not to tables, so surplus ones go from the end, and before the
    // loop below, which reads m_tables at each card's index.
    while (m_cards.size() > m_tables.size())
        delete m_cards.takeLast();
    // A big room: the cards of this turn show now, the others follow on the next turns.
    while (m_cards.size() < m_tables.size() && m_madeThisTurn < cardsPerTurn) {
        auto* card = new TableCard(m_content);
        connect(card, &TableCard::tapped, this, &TablesGrid::tapped);
        m_cards.append(card);
        ++m_madeThisTurn;
    }
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const DineTable& table = m_tables.at(i);
        m_cards.at(i)->setTable(table, m_wide && m_selectedId == table.id, m_language);
        m_cards.at(i)->show();
    }
    place();
    // The count is cleared only in nextTurn(), so several calls of show() in one turn share the 16
    // cards. For 40 tables the turns make 16, 16 and 8.
    if (m_madeThisTurn > 0)
        m_nextTurn.schedule();
}

void TablesGrid::nextTurn()
{
    m_madeThisTurn = 0;
    if (m_cards.size() < m_tables.size())
        fill();
}

void TablesGrid::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    place();
}

void TablesGrid::place()
{
    const int width = viewport()->width();
    if (m_tables.isEmpty()) {
        m_empty->setGeometry(0, 0, qMax(0, width), m_empty->heightForWidth(qMax(1, width)));
        m_content->resize(qMax(0, width), m_empty->height());
        return;
    }
    const int columns = columnsFor(width, m_wide ? wideCardMax : narrowCardMax);
    if (columns == 0)
        return;
    const int cardWidth = (width - spacing * (columns - 1)) / columns;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        int x = column * (cardWidth + spacing);
        // Mirrors the column: at 700 px with 130 px cards, column 0 moves from x 0 to 570.
        if (rightToLeft)
            x = width - x - cardWidth;
        m_cards.at(i)->setGeometry(x, row * (TableCard::height + spacing), cardWidth, TableCard::height);
    }
    // The whole room's height from the start, so the scroll bar does not grow as cards are made.
    const int rows = int((m_tables.size() + columns - 1) / columns);
    // Gaps lie only between rows: 11 tables in 5 columns make 3 rows, 3 * 108 + 2 * 12 = 348 px.
    m_content->resize(width, rows * TableCard::height + (rows - 1) * spacing);
}

} // namespace velmora
