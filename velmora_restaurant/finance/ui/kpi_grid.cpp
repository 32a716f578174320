/*
 * Places a fixed list of tiles in rows of equal columns by setting their geometry directly, with
 * no QLayout. One routine, arrange, both measures the height for a given width and places the
 * tiles on a resize, so the two agree. Changes inside a tile arrive as layout requests, at the
 * grid itself or through the filter set on each tile, and make the parent ask for the height
 * again.
 */
#include "velmora_restaurant/finance/ui/kpi_grid.h"

#include <QCoreApplication>
#include <QEvent>

namespace velmora {

KpiGrid::KpiGrid(QList<QWidget*> tiles, QWidget* parent) : QWidget{parent}, m_tiles{std::move(tiles)}
{
    for (QWidget* tile : m_tiles) {
        tile->setParent(this);
        tile->installEventFilter(this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int KpiGrid::columnsFor(int width)
{
    if (width >= 760)
        return 4;
    return width >= 520 ? 3 : 2;
}

int KpiGrid::tileWidth(int width)
{
    const int columns = columnsFor(width);
    // The gaps come off first and the division drops the remainder: 400 wide gives 2 columns of
    // (400 - 8) / 2 = 196, and 761 gives 4 of 184 with one point left over.
    return (width - (columns - 1) * gap) / columns;
}

int KpiGrid::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize KpiGrid::sizeHint() const
{
    return {400, heightForWidth(400)};
}

QSize KpiGrid::minimumSizeHint() const
{
    return {0, 0};
}

void KpiGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

bool KpiGrid::event(QEvent* event)
{
    // A tile's height follows its texts: the rows are laid out again when one changes.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::event(event);
}

bool KpiGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A tile whose texts took another font or wrap asks for another height only of itself: the
    // row it sits in is measured again.
    if (event->type() == QEvent::LayoutRequest && m_tiles.contains(watched)) {
        // With the filter still in place, sending the event on would come straight back here. The
        // tile must handle it before arrange reads its new height, and returning true stops a
        // second delivery.
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        watched->installEventFilter(this);
        updateGeometry();
        arrange(width(), true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int KpiGrid::arrange(int width, bool apply) const
{
    const int columns = columnsFor(width);
    const int tile = tileWidth(width);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    int top = 0;
    for (qsizetype first = 0; first < m_tiles.size(); first += columns) {
        int rowHeight = 0;
        for (qsizetype i = first; i < qMin(first + columns, m_tiles.size()); ++i) {
            QWidget* item = m_tiles[i];
            const int height = item->hasHeightForWidth() ? item->heightForWidth(tile)
                                                         : item->sizeHint().expandedTo(item->minimumSize()).height();
            rowHeight = qMax(rowHeight, height);
        }
        if (apply) {
            for (qsizetype i = first; i < qMin(first + columns, m_tiles.size()); ++i) {
                const int column = int(i - first);
                const int x = column * (tile + gap);
                // At 400 wide, column 0 sits at 0, or at 400 - 0 - 196 = 204 when the screen reads
                // right to left.
                m_tiles[i]->setGeometry(rightToLeft ? width - x - tile : x, top, tile, rowHeight);
            }
        }
        top += rowHeight + gap;
    }
    // Each row adds a gap below it, so the last one is taken back: rows of 90 and 70 give 98 + 78
    // - 8 = 168.
    return m_tiles.isEmpty() ? 0 : top - gap;
}

} // namespace velmora
