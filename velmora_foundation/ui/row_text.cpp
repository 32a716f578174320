/*
 * Measures and draws single lines of text for rows that paint themselves, turning left-to-right
 * boxes into screen positions at drawing time.
 */
#include "velmora_foundation/ui/row_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QWidget>

#include <cmath>

namespace velmora::row_text {

int advance(const QFont& font, const QString& text)
{
    // A measured 41.2 rounds up to 42 and gives 43.
    return text.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

QSize lineSize(const QFont& font, const QString& text)
{
    return text.isEmpty() ? QSize() : QSize(advance(font, text), QFontMetrics(font).height());
}

void draw(QPainter& painter, const QWidget& row, const QRect& logical, const QString& text, const QFont& font,
          const QColor& color, Side side, Qt::LayoutDirection direction)
{
    const Qt::LayoutDirection screen = row.layoutDirection();
    // Start is left on a left-to-right screen and right on a right-to-left one; end is the
    // reverse.
    const bool toLeft = (side == Side::start) == (screen == Qt::LeftToRight);
    // AlignAbsolute stops Qt from swapping left and right when the text's own direction is
    // right-to-left.
    QTextOption option(Qt::AlignAbsolute | (toLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    painter.setFont(font);
    painter.setPen(color);
    // In a row 200 wide, a box at x 10 of width 50 lands at x 140 on a right-to-left screen.
    painter.drawText(QRectF(QStyle::visualRect(screen, row.rect(), logical)), text, option);
}

} // namespace velmora::row_text
