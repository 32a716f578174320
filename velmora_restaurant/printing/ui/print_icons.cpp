/*
 * Draws the printing icons as strokes on a 24 by 24 grid. paint() maps that grid onto the caller's
 * box and sets the pen, then one helper draws the shape; icon() runs the same path on a
 * transparent pixmap.
 */
#include "velmora_restaurant/printing/ui/print_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velmora {

namespace {

QPen linePen(const QColor& color)
{
    // Two grid units wide, so the line scales with the icon: 4 pixels in a 48-pixel box.
    QPen pen{color, 2};
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Paper going in at the top, the body, and the printed sheet coming out.
void paintPrinter(QPainter& painter, const QColor& color)
{
    painter.drawRect(QRectF{7, 3, 10, 6});
    painter.drawRoundedRect(QRectF{3, 9, 18, 8}, 2, 2);
    // The filled sheet covers the body's lower edge between x 7 and 17; the brush is cleared again
    // afterwards.
    painter.setBrush(color);
    painter.drawRect(QRectF{7, 14, 10, 7});
    painter.setBrush(Qt::NoBrush);
    // The round cap turns this single point into a dot as wide as the pen.
    painter.drawPoint(QPointF{17.5, 12});
}

void paintRefresh(QPainter& painter)
{
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: from 60° through
    // 290° to 350°, which leaves a 70° gap for the arrow head.
    painter.drawArc(QRectF{4.5, 4.5, 15, 15}, 60 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(15.5, 3.5);
    head.lineTo(16.2, 6.3);
    head.lineTo(13.2, 7.4);
    painter.drawPath(head);
}

void paintReceipt(QPainter& painter)
{
    QPainterPath paper;
    paper.moveTo(6, 3);
    paper.lineTo(18, 3);
    paper.lineTo(18, 21);
    // The lower edge alternates between 21 and 19.5, which gives the torn paper three notches.
    paper.lineTo(16, 19.5);
    paper.lineTo(14, 21);
    paper.lineTo(12, 19.5);
    paper.lineTo(10, 21);
    paper.lineTo(8, 19.5);
    paper.lineTo(6, 21);
    paper.closeSubpath();
    painter.drawPath(paper);
    painter.drawLine(QPointF{9, 8}, QPointF{15, 8});
    painter.drawLine(QPointF{9, 12}, QPointF{15, 12});
    painter.drawLine(QPointF{9, 16}, QPointF{13, 16});
}

} // namespace

void PrintIcons::paint(QPainter& painter, Kind kind, const QRectF& box, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Move first, then scale, so the box's corner stays in the caller's units: with left 10 and
    // width 48, grid x 12 lands at 10 + 12 × 2 = 34.
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    painter.setPen(linePen(color));
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::printer:
        paintPrinter(painter, color);
        break;
    case Kind::refresh:
        paintRefresh(painter);
        break;
    case Kind::receipt:
        paintReceipt(painter);
        break;
    }
    painter.restore();
}

QIcon PrintIcons::icon(Kind kind, const QColor& color, int size)
{
    const qreal ratio = qMax<qreal>(1, qGuiApp ? qGuiApp->devicePixelRatio() : 1);
    // Sized in device pixels: size 20 at ratio 1.5 gives 30. With the ratio set on the pixmap,
    // painting still uses 0 to 20.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, kind, QRectF(0, 0, size, size), color);
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace velmora
