/*
 * Draws the order icons from lines and shapes and keeps the results. pixmap() looks in a shared
 * cache first; on a miss it prepares a transparent pixmap, scales the painter so that draw() can
 * work in fixed 24-unit coordinates, and stores the picture. icon() wraps a pixmap made at double
 * resolution.
 */
#include "velmora_restaurant/orders/ui/order_icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

// Draws one icon in a 24-unit box.
void draw(QPainter& p, OrderIcons::Kind kind, const QColor& color)
{
    using K = OrderIcons::Kind;
    // The width is in the same 24 units as the shapes and scales with them: at size 48 the stroke
    // is 4 wide.
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case K::scooter:
    case K::motorbike:
        p.drawEllipse(QPointF(6, 17), 3, 3);
        p.drawEllipse(QPointF(18, 17), 3, 3);
        p.drawPolyline(QPolygonF({QPointF(9, 17), QPointF(14, 17), QPointF(16, 9), QPointF(19, 9)}));
        p.drawLine(QPointF(5, 12), QPointF(12, 12));
        // Both vehicles share the drawing above; this extra stroke is the sole difference.
        if (kind == K::motorbike)
            p.drawLine(QPointF(12, 12), QPointF(14, 17));
        break;
    case K::table:
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
        p.drawLine(QPointF(6, 9), QPointF(6, 20));
        p.drawLine(QPointF(18, 9), QPointF(18, 20));
        p.drawLine(QPointF(12, 4), QPointF(12, 9));
        break;
    case K::bag:
        p.drawRoundedRect(QRectF(4, 8, 16, 13), 2, 2);
        // Arc angles are in sixteenths of a degree, from three o'clock counter-clockwise: 0 to
        // 2880 is the upper half, the handle.
        p.drawArc(QRectF(8, 3, 8, 9), 0, 180 * 16);
        break;
    case K::qrCode:
        p.drawRect(QRectF(3, 3, 7, 7));
        p.drawRect(QRectF(14, 3, 7, 7));
        p.drawRect(QRectF(3, 14, 7, 7));
        // The three large squares stay outlines; the brush set from here on fills the two small
        // ones.
        p.setBrush(color);
        p.drawRect(QRectF(15, 15, 2, 2));
        p.drawRect(QRectF(19, 19, 2, 2));
        break;
    case K::clock:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(16, 14)}));
        break;
    case K::bolt:
        p.setBrush(color);
        p.drawPolygon(QPolygonF(
            {QPointF(13, 2), QPointF(5, 14), QPointF(11, 14), QPointF(10, 22), QPointF(19, 9), QPointF(13, 9)}));
        break;
    case K::warning:
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(22, 20), QPointF(2, 20)}));
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        // A point drawn with the round pen comes out as a dot 2 units wide.
        p.drawPoint(QPointF(12, 17));
        break;
    case K::speakerOff:
        p.drawPolygon(
            QPolygonF({QPointF(3, 9), QPointF(7, 9), QPointF(12, 5), QPointF(12, 19), QPointF(7, 15), QPointF(3, 15)}));
        p.drawLine(QPointF(15, 9), QPointF(21, 15));
        p.drawLine(QPointF(21, 9), QPointF(15, 15));
        break;
    case K::refresh:
        // Starts at 60 degrees and sweeps 280, ending at 340; the 80-degree gap leaves room for
        // the arrow head.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        p.drawPolyline(QPolygonF({QPointF(16, 3), QPointF(17, 7), QPointF(13, 8)}));
        break;
    case K::printer:
        p.drawRect(QRectF(7, 3, 10, 5));
        p.drawRoundedRect(QRectF(3, 8, 18, 9), 2, 2);
        p.drawRect(QRectF(7, 14, 10, 7));
        break;
    case K::removeCircle:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        break;
    case K::person:
        p.drawEllipse(QPointF(12, 8), 4, 4);
        p.drawArc(QRectF(4, 14, 16, 14), 0, 180 * 16);
        break;
    case K::badge:
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawEllipse(QPointF(9, 11), 2, 2);
        p.drawLine(QPointF(14, 10), QPointF(18, 10));
        p.drawLine(QPointF(14, 14), QPointF(18, 14));
        break;
    }
}

} // namespace

// Size is in logical pixels. Size 18 at ratio 2 gives a bitmap of 36 by 36 that still lays out as
// 18.
QPixmap OrderIcons::pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio)
{
    static QHash<QString, QPixmap> cache;
    // Whatever alters the picture must be part of the key. Opaque black for kind 0 at size 18 and
    // ratio 2 gives "0|4278190080|18|2"; rgba() includes the alpha.
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(int(kind)).arg(color.rgba()).arg(size).arg(devicePixelRatio);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined content, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pixel ratio is already applied by the painter, so just the logical size counts: 18 / 24
    // = 0.75.
    painter.scale(size / 24.0, size / 24.0);
    draw(painter, kind, color);
    // Ended before the copies below, because copying a pixmap that is still being painted on
    // duplicates its data instead of sharing it.
    painter.end();
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon OrderIcons::icon(Kind kind, const QColor& color, int size)
{
    return QIcon(pixmap(kind, color, size, 2.0));
}

} // namespace velmora
