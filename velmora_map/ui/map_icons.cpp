/*
 * Draws the map's pin and button icons in code, in the colour the caller passes. Each shape is a
 * small function working in 24-unit coordinates; a shared helper prepares the pixmap, scales the
 * painter and runs that function. Button icons are drawn at two sizes and bundled into one QIcon,
 * while the pin is returned as a single pixmap of the requested size.
 */
#include "velmora_map/ui/map_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace velmora {

namespace {

constexpr int kIconSize = 24;

// Draws on a 24×24 canvas (scaled to `size` and to the screen's pixel ratio).
QPixmap drawn(int size, const std::function<void(QPainter&)>& draw)
{
    // Without an application object there is no screen to ask, so a ratio of 1 is used.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    // Size 24 at ratio 2 gives a buffer of 48×48 pixels that still measures 24×24 in painter
    // coordinates. The scale below therefore depends on `size` alone.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so it must be cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / double(kIconSize), size / double(kIconSize));
    draw(painter);
    return pixmap;
}

// Drawing again at 48 gives the larger version sharp edges, where enlarging the 24 one would blur
// it.
QIcon icon(const std::function<void(QPainter&)>& draw)
{
    QIcon result;
    result.addPixmap(drawn(kIconSize, draw));
    result.addPixmap(drawn(kIconSize * 2, draw));
    return result;
}

QPen stroke(const QColor& color, double width = 2.0)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QIcon arrow(const QColor& color, bool pointsRight)
{
    return icon([color, pointsRight](QPainter& p) {
        if (!pointsRight) {
            // Together these map x to 24 - x: the tip at 19 lands on 5, still inside the canvas.
            // Without the shift the arrow would fall at negative x and vanish.
            p.translate(kIconSize, 0);
            p.scale(-1, 1);
        }
        p.setPen(stroke(color, 2.2));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        p.drawLine(QPointF(13, 6), QPointF(19, 12));
        p.drawLine(QPointF(13, 18), QPointF(19, 12));
    });
}

} // namespace

// The tip is not at the centre of the pixmap. At size 48 it lies at (24, 46), and that point has
// to sit on the map position.
QPixmap MapIcons::pin(const QColor& color, int size)
{
    return drawn(size, [color](QPainter& p) {
        // A drop with its tip at (12, 23), the bottom of the square.
        QPainterPath drop;
        drop.moveTo(12, 23);
        drop.cubicTo(10.5, 18.5, 4, 14.2, 4, 9);
        // The arc starts at 180 degrees, which is (4, 9), where the left curve ends, and runs over
        // the top to (20, 9). The curve after it mirrors the left one around x = 12.
        drop.arcTo(QRectF(4, 1, 16, 16), 180, -180);
        drop.cubicTo(20, 14.2, 13.5, 18.5, 12, 23);
        drop.closeSubpath();
        p.setPen(QPen(color.darker(130), 0.8));
        p.setBrush(color);
        p.drawPath(drop);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Shares its centre (12, 9) with the arc above, so the rim is even around the head.
        p.drawEllipse(QPointF(12, 9), 3.2, 3.2);
    });
}

QIcon MapIcons::search(const QColor& color)
{
    return icon([color](QPainter& p) {
        p.setPen(stroke(color));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        p.drawLine(QPointF(15, 15), QPointF(20, 20));
    });
}

// Forward follows the reading direction, so it points left in a right-to-left layout; back() is
// the reverse.
QIcon MapIcons::forward(const QColor& color, bool rightToLeft)
{
    return arrow(color, !rightToLeft);
}

QIcon MapIcons::back(const QColor& color, bool rightToLeft)
{
    return arrow(color, rightToLeft);
}

QIcon MapIcons::myLocation(const QColor& color)
{
    return icon([color](QPainter& p) {
        p.setPen(stroke(color));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 7, 7);
        // The four ticks begin on the ring: its radius of 7 around 12 puts its edges at 5 and 19.
        p.drawLine(QPointF(12, 1.5), QPointF(12, 5));
        p.drawLine(QPointF(12, 19), QPointF(12, 22.5));
        p.drawLine(QPointF(1.5, 12), QPointF(5, 12));
        p.drawLine(QPointF(19, 12), QPointF(22.5, 12));
        // Without a pen the dot keeps its radius of 3; the outline would widen it.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 12), 3, 3);
    });
}

QIcon MapIcons::edit(const QColor& color)
{
    return icon([color](QPainter& p) {
        p.setPen(stroke(color, 1.8));
        p.setBrush(Qt::NoBrush);
        QPainterPath pencil;
        pencil.moveTo(4, 20);
        pencil.lineTo(5, 15.5);
        pencil.lineTo(15.5, 5);
        pencil.lineTo(19, 8.5);
        pencil.lineTo(8.5, 19);
        pencil.closeSubpath();
        p.drawPath(pencil);
        // Runs parallel to the blunt end of the pencil, two units in from it on both axes, and
        // meets both long edges.
        p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
    });
}

} // namespace velmora
