/*
 * Draws each icon in a 24 × 24 coordinate space stretched onto the caller's box, so line widths
 * scale along with the shapes. Each paint method saves the painter, sets its own hint, transform,
 * pen and brush, and restores it at the end. The caller's painter state is therefore unchanged
 * afterwards.
 */
#include "velmora_foundation/ui/image_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

// Maps the 24 × 24 design grid of an icon onto `box`.
void toGrid(QPainter& painter, const QRectF& box)
{
    // Moved before scaling, so the offset stays in the caller's units. With a 48-pixel box at (10,
    // 10), grid point (12, 12) lands at 10 + 12 × 2 = 34 on both axes.
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
}

// The width counts in grid units once toGrid has run: 2 becomes 4 pixels in a 48-pixel box.
QPen linePen(const QColor& color, qreal width)
{
    QPen pen{color, width};
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

void ImageIcons::paintImage(QPainter& painter, const QRectF& box, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    toGrid(painter, box);
    painter.setPen(linePen(color, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF{4, 4, 16, 16}, 2, 2);
    QPainterPath hills;
    hills.moveTo(6.5, 17);
    hills.lineTo(10, 12.5);
    hills.lineTo(12.5, 15.5);
    hills.lineTo(14.5, 13);
    hills.lineTo(17.5, 17);
    painter.drawPath(hills);
    // Filled without an outline, the sun keeps its radius of 1.6; the 2-wide pen would add 1 to
    // it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF{15, 9}, 1.6, 1.6);
    painter.restore();
}

void ImageIcons::paintClose(QPainter& painter, const QRectF& box, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    toGrid(painter, box);
    painter.setPen(linePen(color, 2.6));
    painter.drawLine(QPointF{6, 6}, QPointF{18, 18});
    painter.drawLine(QPointF{18, 6}, QPointF{6, 18});
    painter.restore();
}

void ImageIcons::paintAddPhoto(QPainter& painter, const QRectF& box, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    toGrid(painter, box);
    painter.setPen(linePen(color, 1.8));
    // Without this, a brush set by the caller would fill the body, since an open path is filled as
    // if closed.
    painter.setBrush(Qt::NoBrush);
    // The camera body with its viewfinder bump, open at the top end corner for the plus.
    QPainterPath body;
    body.moveTo(15, 7);
    body.lineTo(14, 5.5);
    body.lineTo(9, 5.5);
    body.lineTo(7.5, 7.5);
    body.lineTo(4, 7.5);
    body.quadTo(2.5, 7.5, 2.5, 9);
    body.lineTo(2.5, 19.5);
    body.quadTo(2.5, 21, 4, 21);
    body.lineTo(18.5, 21);
    body.quadTo(20, 21, 20, 19.5);
    body.lineTo(20, 13);
    painter.drawPath(body);
    painter.drawEllipse(QPointF{11.25, 14}, 3.6, 3.6);
    // The plus.
    painter.drawLine(QPointF{20, 2}, QPointF{20, 9});
    painter.drawLine(QPointF{16.5, 5.5}, QPointF{23.5, 5.5});
    painter.restore();
}

} // namespace velmora
