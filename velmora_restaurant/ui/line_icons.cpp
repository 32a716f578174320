/*
 * Draws every icon kind on a 24 by 24 grid, the simpler ones directly in paint and the others in a
 * helper each. paint maps the grid onto the caller's box and sets a default pen and no brush,
 * which a case or helper may replace, then gives the painter back as it was. icon runs paint on a
 * transparent pixmap, flipped on request, and wraps the result as a QIcon.
 */
#include "velmora_restaurant/ui/line_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace velmora {

namespace {

// Round caps and joins let strokes that are drawn separately meet without notches, as where an
// arrow's shaft touches its head.
QPen linePen(const QColor& color, qreal width)
{
    QPen pen{color, width};
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void paintPlace(QPainter& p, const QColor& c)
{
    QPainterPath pin;
    pin.moveTo(12, 22);
    pin.cubicTo(12, 22, 4.5, 14.5, 4.5, 9.5);
    // Qt counts angles counter-clockwise from three o'clock, so starting at 180 and sweeping -180
    // runs from (4.5, 9.5) over the top to (19.5, 9.5), joining the two sides of the pin.
    pin.arcTo(QRectF{4.5, 2, 15, 15}, 180, -180);
    pin.cubicTo(19.5, 14.5, 12, 22, 12, 22);
    pin.addEllipse(QPointF{12, 9.5}, 2.8, 2.8);
    // Under the odd-even rule the small circle, lying inside the outline, is left unfilled and the
    // background shows through as the pin's hole.
    pin.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(pin);
}

void paintStore(QPainter& p, const QColor& c)
{
    p.setPen(linePen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath awning;
    awning.moveTo(3, 9);
    awning.lineTo(4.5, 4);
    awning.lineTo(19.5, 4);
    awning.lineTo(21, 9);
    awning.closeSubpath();
    p.drawPath(awning);
    p.drawLine(QPointF{4.5, 9}, QPointF{4.5, 20});
    p.drawLine(QPointF{19.5, 9}, QPointF{19.5, 20});
    p.drawLine(QPointF{3, 20}, QPointF{21, 20});
    p.drawRect(QRectF{9.5, 13.5, 5, 6.5});
}

void paintStar(QPainter& p, const QColor& c)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 10.0 : 4.2;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        // The centre is at y 12.8 instead of 12 because the star reaches 10 units up, to 2.8, but
        // only about 8.1 down, to 20.9.
        star << QPointF{12 + radius * std::cos(angle), 12.8 + radius * std::sin(angle)};
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(star);
}

void paintGift(QPainter& p, const QColor& c)
{
    p.setPen(linePen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF{3.5, 8, 17, 4});
    p.drawRect(QRectF{5, 12, 14, 8.5});
    p.drawLine(QPointF{12, 8}, QPointF{12, 20.5});
    QPainterPath bow;
    bow.moveTo(12, 8);
    // Each loop leaves the knot at (12, 8) and ends on the lid's top edge, at x 8 and x 16, so the
    // lid closes the bow.
    bow.cubicTo(9, 3, 5.5, 5, 8, 8);
    bow.moveTo(12, 8);
    bow.cubicTo(15, 3, 18.5, 5, 16, 8);
    p.drawPath(bow);
}

void paintTag(QPainter& p, const QColor& c)
{
    p.setPen(linePen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath tag;
    tag.moveTo(3, 4.5);
    tag.lineTo(3, 11);
    tag.lineTo(13, 21);
    tag.lineTo(21, 13);
    tag.lineTo(11, 3);
    tag.lineTo(4.5, 3);
    tag.closeSubpath();
    p.drawPath(tag);
    // The pen goes off for the dot; a stroke of 1.8 would grow its radius from 1.6 to 2.5.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF{7.5, 7.5}, 1.6, 1.6);
}

void paintHourglass(QPainter& p, const QColor& c)
{
    p.setPen(linePen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF{6, 3}, QPointF{18, 3});
    p.drawLine(QPointF{6, 21}, QPointF{18, 21});
    QPainterPath glass;
    glass.moveTo(7, 3);
    glass.lineTo(7, 7);
    glass.lineTo(12, 12);
    glass.lineTo(7, 17);
    glass.lineTo(7, 21);
    // A second moveTo starts the right wall as its own subpath, so no line joins it to the end of
    // the left one. Both pass through the waist at (12, 12).
    glass.moveTo(17, 3);
    glass.lineTo(17, 7);
    glass.lineTo(12, 12);
    glass.lineTo(17, 17);
    glass.lineTo(17, 21);
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{QPointF{9, 19.5}, QPointF{15, 19.5}, QPointF{12, 16.5}}});
}

} // namespace

void LineIcons::paint(QPainter& painter, const QRectF& box, Kind kind, const QColor& color)
{
    // Paired with restore at the end, so the caller's transform, pen, brush and hints survive. A
    // case must break, not return, to get there.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // The two directions scale separately, so a box that is not square stretches the icon. Pen
    // widths scale too: 2 units are 4 pixels in a box of 48.
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    // The default for the cases that set no pen: arrow, blocked, pause, markRead and swap.
    painter.setPen(linePen(color, 2));
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::place:
        paintPlace(painter, color);
        break;
    case Kind::store:
        paintStore(painter, color);
        break;
    case Kind::star:
        paintStar(painter, color);
        break;
    case Kind::gift:
        paintGift(painter, color);
        break;
    case Kind::tag:
        paintTag(painter, color);
        break;
    case Kind::check:
        painter.setPen(linePen(color, 2.4));
        painter.drawPolyline(QPolygonF{{QPointF{5, 12.5}, QPointF{10, 17.5}, QPointF{19, 7}}});
        break;
    case Kind::chevron:
        painter.setPen(linePen(color, 2.4));
        painter.drawPolyline(QPolygonF{{QPointF{9, 5}, QPointF{16, 12}, QPointF{9, 19}}});
        break;
    case Kind::arrow:
        painter.drawLine(QPointF{4, 12}, QPointF{19, 12});
        painter.drawPolyline(QPolygonF{{QPointF{13, 6}, QPointF{19, 12}, QPointF{13, 18}}});
        break;
    case Kind::hourglass:
        paintHourglass(painter, color);
        break;
    case Kind::blocked:
        painter.drawEllipse(QPointF{12, 12}, 9, 9);
        // The ends lie 6.4 units from the centre both ways, about 9.05 along the diagonal, so the
        // bar just meets the ring of radius 9.
        painter.drawLine(QPointF{5.6, 5.6}, QPointF{18.4, 18.4});
        break;
    case Kind::pause:
        painter.drawEllipse(QPointF{12, 12}, 9, 9);
        painter.drawLine(QPointF{10, 8.5}, QPointF{10, 15.5});
        painter.drawLine(QPointF{14, 8.5}, QPointF{14, 15.5});
        break;
    case Kind::markRead:
        painter.drawPolyline(QPolygonF{
            {QPointF{3, 10}, QPointF{12, 4}, QPointF{21, 10}, QPointF{21, 20}, QPointF{3, 20}, QPointF{3, 10}}});
        painter.drawPolyline(QPolygonF{{QPointF{3, 10}, QPointF{12, 15.5}, QPointF{21, 10}}});
        break;
    case Kind::swap:
        painter.drawLine(QPointF{4, 8}, QPointF{19, 8});
        painter.drawPolyline(QPolygonF{{QPointF{15, 4}, QPointF{19, 8}, QPointF{15, 12}}});
        // The lower arrow is the upper one turned half round (12, 12): (4, 8) becomes (20, 16).
        painter.drawLine(QPointF{20, 16}, QPointF{5, 16});
        painter.drawPolyline(QPolygonF{{QPointF{9, 12}, QPointF{5, 16}, QPointF{9, 20}}});
        break;
    }
    painter.restore();
}

QIcon LineIcons::icon(Kind kind, const QColor& color, int size, bool mirrored)
{
    // At least two device pixels per logical one, also when no application object exists yet. Size
    // 24 gives a pixmap of 48 at ratio 1 and of 72 at ratio 3.
    const qreal ratio = std::max<qreal>(2.0, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    QPixmap pixmap(QSize(size, size) * ratio);
    // Set before the painter opens, so that drawing uses logical pixels from 0 to `size` whatever
    // the ratio.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (mirrored) {
        // The shift brings the flipped drawing back into the pixmap: at size 24, x 9 lands on 15.
        painter.translate(size, 0);
        painter.scale(-1, 1);
    }
    paint(painter, QRectF{0, 0, qreal(size), qreal(size)}, kind, color);
    painter.end();
    return QIcon(pixmap);
}

} // namespace velmora
