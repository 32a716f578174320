/*
 * Draws one of four small icons into a new transparent pixmap and keeps nothing between calls. The
 * coordinates are fractions of the side asked for, so the drawing scales with it, and one pen set
 * before the switch serves each case.
 */
#include "velmora_foundation/ui/home_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

QPixmap HomeIcons::pixmap(Kind kind, const QColor& color, int size)
{
    // Twice the pixels whatever the screen: a size of 24 gives 48 by 48, while the painter still
    // works in 0 to 24 because the ratio is set before it opens.
    const qreal ratio = 2.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A twelfth of the side, but at least 1.5: 24 gives 2, and 12 gives 1.5 instead of 1.
    QPen pen(color, qMax(1.5, s / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    switch (kind) {
    case Kind::bell: {
        QPainterPath bell;
        bell.moveTo(s * 0.2, s * 0.72);
        bell.cubicTo(s * 0.28, s * 0.6, s * 0.26, s * 0.2, s * 0.5, s * 0.18);
        bell.cubicTo(s * 0.74, s * 0.2, s * 0.72, s * 0.6, s * 0.8, s * 0.72);
        bell.closeSubpath();
        painter.setBrush(color);
        painter.drawPath(bell);
        painter.drawEllipse(QPointF(s * 0.5, s * 0.82), s * 0.07, s * 0.07);
        painter.setBrush(Qt::NoBrush);
        // The ringing strokes.
        painter.drawArc(QRectF(s * 0.04, s * 0.12, s * 0.3, s * 0.4), 110 * 16, 70 * 16);
        // Angles count in sixteenths of a degree, counterclockwise from three o'clock: 0 to 70
        // here mirrors the left stroke's 110 to 180.
        painter.drawArc(QRectF(s * 0.66, s * 0.12, s * 0.3, s * 0.4), 0, 70 * 16);
        break;
    }
    case Kind::info:
        painter.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
        painter.drawLine(QPointF(s * 0.5, s * 0.45), QPointF(s * 0.5, s * 0.7));
        // Set only after the ring, which would otherwise be filled too.
        painter.setBrush(color);
        painter.drawEllipse(QPointF(s * 0.5, s * 0.31), s * 0.04, s * 0.04);
        break;
    case Kind::update:
        // Runs from 30 to 330 degrees, leaving a gap of 60 on the right.
        painter.drawArc(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7), 30 * 16, 300 * 16);
        painter.drawLine(QPointF(s * 0.5, s * 0.3), QPointF(s * 0.5, s * 0.62));
        painter.drawLine(QPointF(s * 0.38, s * 0.5), QPointF(s * 0.5, s * 0.62));
        painter.drawLine(QPointF(s * 0.62, s * 0.5), QPointF(s * 0.5, s * 0.62));
        break;
    case Kind::play: {
        QPainterPath triangle;
        triangle.moveTo(s * 0.3, s * 0.2);
        triangle.lineTo(s * 0.8, s * 0.5);
        triangle.lineTo(s * 0.3, s * 0.8);
        triangle.closeSubpath();
        painter.setBrush(color);
        painter.drawPath(triangle);
        break;
    }
    }
    return pixmap;
}

} // namespace velmora
