/*
 * Lays out a row of items that wraps onto further lines. arrange() alone decides where lines
 * break, and both heightForWidth() and setGeometry() run it, so the height promised for a width is
 * the height used at it. The end is kept apart from the leading items but takes the index right
 * after them, so Qt walks both as one list. Size answers are stored until invalidate(), which a
 * change to the items or the slack therefore has to call.
 */
#include "velmora_restaurant/orders/ui/card_header_layout.h"

#include <QWidget>

namespace velmora {

CardHeaderLayout::CardHeaderLayout(int gap, int lineGap) : m_gap{gap}, m_lineGap{lineGap}
{
    setContentsMargins(0, 0, 0, 0);
}

CardHeaderLayout::~CardHeaderLayout()
{
    // Once the leading items are gone, index 0 is the end, so this loop frees both kinds. Deleting
    // an item leaves its widget to its parent.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void CardHeaderLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

void CardHeaderLayout::setEnd(QWidget* end)
{
    delete m_end;
    addChildWidget(end);
    m_end = new QWidgetItem(end);
    invalidate();
}

void CardHeaderLayout::setEndSlack(int slack)
{
    if (slack == m_endSlack)
        return;
    m_endSlack = slack;
    invalidate();
}

int CardHeaderLayout::count() const
{
    return int(m_items.size()) + (m_end ? 1 : 0);
}

QLayoutItem* CardHeaderLayout::itemAt(int index) const
{
    if (index >= 0 && index < m_items.size())
        return m_items.at(index);
    // Null past the last index is what ends Qt's own walks over a layout.
    return index == m_items.size() ? m_end : nullptr;
}

QLayoutItem* CardHeaderLayout::takeAt(int index)
{
    if (index >= 0 && index < m_items.size()) {
        invalidate();
        return m_items.takeAt(index);
    }
    if (index != m_items.size() || !m_end)
        return nullptr;
    invalidate();
    // The caller now owns the item, and m_end is cleared so that it is neither laid out nor
    // deleted here.
    return std::exchange(m_end, nullptr);
}

void CardHeaderLayout::invalidate()
{
    m_heightFor = {-1, 0};
    m_sizeHint.reset();
    m_minimumSize.reset();
    QLayout::invalidate();
}

// With a gap of 8 and a width of 300, parts of 80 and 100 use 188. An end of 90 with slack 20
// would need 188 + 8 + 110 = 306, so it wraps, though 286 would fit today.
QList<CardHeaderLayout::Placed> CardHeaderLayout::arrange(int width, QList<int>& lineHeights) const
{
    QList<Placed> placed;
    lineHeights = {0};
    int used = 0;
    const auto place = [&](QLayoutItem* item, int measured) {
        const QSize size = item->sizeHint().boundedTo(QSize(width, QWIDGETSIZE_MAX));
        measured = qMin(measured, width);
        // The first part on a line never wraps, so one wider than the line is cut to it and leaves
        // no empty line before it.
        const bool lineTaken = !placed.isEmpty() && placed.last().line == lineHeights.size() - 1;
        if (lineTaken && used + m_gap + measured > width) {
            lineHeights.append(0);
            used = 0;
        }
        used += (used > 0 ? m_gap : 0) + measured;
        placed.append({item, size, int(lineHeights.size()) - 1});
        lineHeights.last() = qMax(lineHeights.last(), size.height());
    };
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            place(item, item->sizeHint().width());
    }
    if (m_end && !m_end->isEmpty())
        place(m_end, m_end->sizeHint().width() + m_endSlack);
    return placed;
}

int CardHeaderLayout::heightForWidth(int width) const
{
    if (m_heightFor.first == width)
        return m_heightFor.second;
    const QMargins margins = contentsMargins();
    QList<int> lines;
    arrange(width - margins.left() - margins.right(), lines);
    int height = margins.top() + margins.bottom() + int(lines.size() - 1) * m_lineGap;
    for (const int line : std::as_const(lines))
        height += line;
    m_heightFor = {width, height};
    return height;
}

QSize CardHeaderLayout::minimumSize() const
{
    // Parts can each take their own line, so the widest single part sets the minimum width, not
    // their sum.
    if (m_minimumSize)
        return *m_minimumSize;
    QSize size;
    for (int i = 0; i < count(); ++i) {
        if (!itemAt(i)->isEmpty())
            size = size.expandedTo(itemAt(i)->minimumSize());
    }
    const QMargins margins = contentsMargins();
    m_minimumSize = size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    return *m_minimumSize;
}

QSize CardHeaderLayout::sizeHint() const
{
    if (m_sizeHint)
        return *m_sizeHint;
    // One line when there is room for it.
    int width = 0;
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        const QLayoutItem* item = itemAt(i);
        if (item->isEmpty())
            continue;
        width += (width > 0 ? m_gap : 0) + item->sizeHint().width() + (item == m_end ? m_endSlack : 0);
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    m_sizeHint = QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
    return *m_sizeHint;
}

void CardHeaderLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    QList<int> lines;
    const QList<Placed> placed = arrange(area.width(), lines);
    int top = area.top();
    int line = 0;
    int x = 0;
    for (const Placed& part : placed) {
        while (line < part.line) {
            top += lines.at(line++) + m_lineGap;
            x = 0;
        }
        // The end keeps to the far end of its line; the leading parts follow one another.
        const int from = part.item == m_end ? area.width() - part.size.width() : x;
        // QRect::right() is the last pixel inside, hence the + 1: in an area from 0 to 299, a
        // first part 80 wide starts at 220 when mirrored.
        const int left = rtl ? area.right() + 1 - from - part.size.width() : area.left() + from;
        // Centres the part in its line: a height of 20 in a line of 30 drops by 5.
        const int drop = (lines.at(line) - part.size.height()) / 2;
        part.item->setGeometry(QRect(QPoint(left, top + drop), part.size));
        x += part.size.width() + m_gap;
    }
}

} // namespace velmora
