/*
 * Wraps a list of owned layout items into rows. Measuring and placing share one routine,
 * arrange(): heightForWidth() runs it without moving anything, setGeometry() runs it to place the
 * items, so the height reported and the rows drawn follow the same breaks. It first groups the
 * items into rows by their size hints, then walks the rows downwards. Empty items, such as hidden
 * widgets, take neither room nor a gap.
 */
#include "velmora_foundation/ui/flow_layout.h"

#include <QStyle>
#include <QWidget>

namespace velmora {

FlowLayout::FlowLayout(QWidget* parent, int horizontalGap, int verticalGap)
    : QLayout(parent), m_horizontalGap(horizontalGap), m_verticalGap(verticalGap)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, and takeAt() hands each one over, so they are deleted here until
    // it gives null for the empty list.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize FlowLayout::minimumSize() const
{
    // The widest item sets the least width, since each item may end up in a row of its own; the
    // height for a real width comes from heightForWidth().
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One row when there is room for it.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? m_horizontalGap : 0) + item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;

    struct Row
    {
        QList<QLayoutItem*> items;
        int height = 0;
        int width = 0;
    };
    QList<Row> rows(1);
    int used = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        // An item wider than the area is cut to its width; as the first of a row it is placed
        // without a width check, so no empty row comes before it.
        const QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        // In a width of 100 with gaps of 8, items 40, 40 and 30 wide need 40, then 88, then 126:
        // the third starts a new row, and the row widths are 88 and 30.
        const int needed = (rows.last().items.isEmpty() ? 0 : used + m_horizontalGap) + hint.width();
        if (!rows.last().items.isEmpty() && needed > area.width()) {
            rows.append(Row{});
            used = hint.width();
        } else {
            used = needed;
        }
        rows.last().items.append(item);
        rows.last().height = qMax(rows.last().height, hint.height());
        rows.last().width = used;
    }

    int y = area.top();
    for (const Row& row : rows) {
        if (row.items.isEmpty())
            continue;
        int x = m_centred ? qMax(0, (area.width() - row.width) / 2) : 0;
        for (QLayoutItem* item : row.items) {
            // Cut exactly as in the grouping above, or the positions would not match the row
            // widths.
            const QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
            if (apply) {
                // Right to left, x counts from the right edge; the 1 is added because
                // QRect::right() is the last pixel inside, not the edge after it.
                const int left = rtl ? area.right() + 1 - x - hint.width() : area.left() + x;
                const int drop = m_rowAlignment & Qt::AlignTop ? 0 : (row.height - hint.height()) / 2;
                item->setGeometry(QRect(QPoint(left, y + drop), hint));
            }
            x += hint.width() + m_horizontalGap;
        }
        y += row.height + m_verticalGap;
    }
    // The loop adds a gap after the last row too, taken off here: rows 20 and 24 high with gaps of
    // 8 bring y to 60, so the height is 52. Without rows it stays 0.
    const int height = y - area.top() - (y > area.top() ? m_verticalGap : 0);
    const QMargins margins = contentsMargins();
    return height + margins.top() + margins.bottom();
}

} // namespace velmora
