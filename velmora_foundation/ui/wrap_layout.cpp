/*
 * Places items along a line and starts a new one when the next item no longer fits, mirrored when
 * the parent runs right to left. arrange() serves both heightForWidth(), which only measures, and
 * setGeometry(), which also moves the items, so the two agree on where lines break. The layout
 * owns its items and deletes them with itself.
 */
#include "velmora_foundation/ui/wrap_layout.h"

#include <QWidget>

namespace velmora {

WrapLayout::WrapLayout(QWidget* parent, int spacing) : QLayout(parent)
{
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout()
{
    // takeAt() gives null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* WrapLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

void WrapLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize WrapLayout::sizeHint() const
{
    // The preferred size is that of all items on a single line.
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (width ? spacing() : 0);
        height = std::max(height, hint.height());
    }
    return {width, height};
}

QSize WrapLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    return size;
}

int WrapLayout::arrange(const QRect& rect, bool apply) const
{
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        QSize hint = item->sizeHint().boundedTo(QSize(rect.width(), QWIDGETSIZE_MAX));
        // x already includes the spacing: with a width of 100 and spacing of 6, two items of 40
        // leave x at 92, so one of 30 wraps.
        if (x > 0 && x + hint.width() > rect.width()) {
            x = 0;
            y += lineHeight + spacing();
            lineHeight = 0;
        }
        if (apply) {
            // QRect::right() is one less than left plus width, hence the + 1.
            const int left = rtl ? rect.right() + 1 - x - hint.width() : rect.left() + x;
            item->setGeometry(QRect(QPoint(left, rect.top() + y), hint));
        }
        x += hint.width() + spacing();
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight;
}

} // namespace velmora
