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
    while (m_cards.size() > tables.size())
        delete m_cards.takeLast();
    while (m_cards.size() < tables.size()) {
        auto* card = new TableCard(m_content);
        connect(card, &TableCard::tapped, this, &TablesGrid::tapped);
        m_cards.append(card);
    }
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const DineTable& table = tables.at(i);
        m_cards.at(i)->setTable(table, wide && selectedId == table.id, language);
        m_cards.at(i)->show();
    }
    WidgetStyle::setText(m_empty, tables_texts::noTables.pick(language));
    WidgetStyle::setTextStyle(m_empty, vm(this).text, language, VmTextRole::bodyLarge);
    m_empty->setVisible(tables.isEmpty());
    place();
}

void TablesGrid::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    place();
}

void TablesGrid::place()
{
    const int width = viewport()->width();
    if (m_cards.isEmpty()) {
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
        if (rightToLeft)
            x = width - x - cardWidth;
        m_cards.at(i)->setGeometry(x, row * (TableCard::height + spacing), cardWidth, TableCard::height);
    }
    const int rows = int((m_cards.size() + columns - 1) / columns);
    m_content->resize(width, rows * TableCard::height + (rows - 1) * spacing);
}

} // namespace velmora
