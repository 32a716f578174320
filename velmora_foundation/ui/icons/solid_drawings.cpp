/*
 * Draws the bolder icons, many of them filled, on a painter already scaled to a 24-unit square.
 * The entry function sorts the names into four groups and hands each to a helper that sets its own
 * pens and brushes; a name outside the groups is answered with false and leaves the painter alone.
 * The helpers do not restore the painter, and some signs also leave a changed scale or composition
 * mode behind, so the caller has to save the painter's state if it goes on drawing.
 */
#include "velmora_foundation/ui/icons/icon_drawings.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velmora::icon_drawings {

namespace {

// Gives strokes round ends and corners; the width is in grid units and so grows with the icon.
QPen roundPen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The banner icons keep a stroke of at least 1.5 pixels when shown small.
void drawBannerIcon(QPainter& p, IconName name, const QColor& color, qreal side)
{
    // A pixel is 24 / side units, so 1.5 pixels are 36 / side. At a side of 12 that gives 3 units,
    // at 18 it gives 2, and above that the 2-unit minimum holds. The side divides, so it has to be
    // above zero.
    p.setPen(roundPen(color, std::max(1.5 * 24 / side, 2.0)));
    switch (name) {
    case IconName::bellRinging: {
        QPainterPath bell;
        bell.moveTo(4.8, 17.28);
        bell.cubicTo(6.72, 14.4, 6.24, 4.8, 12, 4.32);
        bell.cubicTo(17.76, 4.8, 17.28, 14.4, 19.2, 17.28);
        bell.closeSubpath();
        p.setBrush(color);
        p.drawPath(bell);
        p.drawEllipse(QPointF(12, 19.68), 1.68, 1.68);
        p.setBrush(Qt::NoBrush);
        // The ringing strokes.
        p.drawArc(QRectF(0.96, 2.88, 7.2, 9.6), 110 * 16, 70 * 16);
        p.drawArc(QRectF(15.84, 2.88, 7.2, 9.6), 0, 70 * 16);
        break;
    }
    case IconName::info:
        // The ring takes whatever brush is on the painter, since none has been set up to here; it
        // is hollow when the painter arrives without one. The fill set further down is for the
        // dot.
        p.drawEllipse(QRectF(2.4, 2.4, 19.2, 19.2));
        p.drawLine(QPointF(12, 10.8), QPointF(12, 16.8));
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 7.44), 0.96, 0.96);
        break;
    case IconName::update:
        // Open for 60 degrees on the right, from 330 round to 30. The three lines inside meet at
        // (12, 14.88) as an arrow pointing down.
        p.drawArc(QRectF(3.6, 3.6, 16.8, 16.8), 30 * 16, 300 * 16);
        p.drawLine(QPointF(12, 7.2), QPointF(12, 14.88));
        p.drawLine(QPointF(9.12, 12), QPointF(12, 14.88));
        p.drawLine(QPointF(14.88, 12), QPointF(12, 14.88));
        break;
    case IconName::play: {
        QPainterPath triangle;
        triangle.moveTo(7.2, 4.8);
        triangle.lineTo(19.2, 12);
        triangle.lineTo(7.2, 19.2);
        triangle.closeSubpath();
        // Fill and outline share the colour, so the round joins soften the triangle's corners.
        p.setBrush(color);
        p.drawPath(triangle);
        break;
    }
    default:
        break;
    }
}

void drawPictureIcon(QPainter& p, IconName name, const QColor& color)
{
    p.setBrush(Qt::NoBrush);
    switch (name) {
    case IconName::image: {
        p.setPen(roundPen(color, 2));
        p.drawRoundedRect(QRectF{4, 4, 16, 16}, 2, 2);
        QPainterPath hills;
        hills.moveTo(6.5, 17);
        hills.lineTo(10, 12.5);
        hills.lineTo(12.5, 15.5);
        hills.lineTo(14.5, 13);
        hills.lineTo(17.5, 17);
        p.drawPath(hills);
        // With the pen off, the sun keeps its radius of 1.6 and is not widened by half a stroke.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF{15, 9}, 1.6, 1.6);
        break;
    }
    case IconName::close:
        p.setPen(roundPen(color, 2.6));
        p.drawLine(QPointF{6, 6}, QPointF{18, 18});
        p.drawLine(QPointF{18, 6}, QPointF{6, 18});
        break;
    case IconName::addPhoto: {
        p.setPen(roundPen(color, 1.8));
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
        p.drawPath(body);
        // The lens is centred between the body's sides: (2.5 + 20) / 2 = 11.25.
        p.drawEllipse(QPointF{11.25, 14}, 3.6, 3.6);
        p.drawLine(QPointF{20, 2}, QPointF{20, 9});
        p.drawLine(QPointF{16.5, 5.5}, QPointF{23.5, 5.5});
        break;
    }
    default:
        break;
    }
}

void drawMapIcon(QPainter& p, IconName name, const QColor& color)
{
    switch (name) {
    case IconName::mapPin: {
        // A drop with its tip at (12, 23), the bottom of the square.
        QPainterPath drop;
        drop.moveTo(12, 23);
        drop.cubicTo(10.5, 18.5, 4, 14.2, 4, 9);
        drop.arcTo(QRectF(4, 1, 16, 16), 180, -180);
        drop.cubicTo(20, 14.2, 13.5, 18.5, 12, 23);
        drop.closeSubpath();
        // The rim is a darker shade of the same colour, and the dot in the middle is white
        // whatever colour is asked for.
        p.setPen(QPen(color.darker(130), 0.8));
        p.setBrush(color);
        p.drawPath(drop);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 9), 3.2, 3.2);
        break;
    }
    case IconName::myLocation:
        p.setPen(roundPen(color, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 7, 7);
        // The four ticks run from the edge of the square to the ring, which lies at 12 - 7 = 5 and
        // 12 + 7 = 19.
        p.drawLine(QPointF(12, 1.5), QPointF(12, 5));
        p.drawLine(QPointF(12, 19), QPointF(12, 22.5));
        p.drawLine(QPointF(1.5, 12), QPointF(5, 12));
        p.drawLine(QPointF(19, 12), QPointF(22.5, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        break;
    case IconName::edit: {
        p.setPen(roundPen(color, 1.8));
        p.setBrush(Qt::NoBrush);
        QPainterPath pencil;
        pencil.moveTo(4, 20);
        pencil.lineTo(5, 15.5);
        pencil.lineTo(15.5, 5);
        pencil.lineTo(19, 8.5);
        pencil.lineTo(8.5, 19);
        pencil.closeSubpath();
        p.drawPath(pencil);
        // A band across the pencil: both ends lie on its long edges, 2 units in from the blunt end
        // on either axis.
        p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
        break;
    }
    case IconName::globe:
        // The outline, the equator and two parallels, and the meridian drawn as an ellipse.
        p.setPen(QPen{color, 1.6});
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF{3, 3, 18, 18});
        p.drawEllipse(QRectF{8.5, 3, 7, 18});
        p.drawLine(QPointF{3, 12}, QPointF{21, 12});
        // At this height the circle is about 15.6 wide, so lines from 4.6 to 19.4 end within the
        // ring's stroke and do not stick out.
        p.drawLine(QPointF{4.6, 7.5}, QPointF{19.4, 7.5});
        p.drawLine(QPointF{4.6, 16.5}, QPointF{19.4, 16.5});
        break;
    default:
        break;
    }
}

// The filled signs; the marks of the cut-out ones are cleared out of the fill, so they show
// whatever lies behind the icon.
void drawSign(QPainter& p, IconName name, const QColor& color)
{
    switch (name) {
    case IconName::checkCircleFilled: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        // From here on drawing erases: pixels under the stroke become transparent, and the black
        // of the pen has no effect. The icon therefore needs a surface of its own with
        // transparency, or the background would be erased too. The mode stays on when the function
        // returns.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(roundPen(Qt::black, 2.2));
        p.setBrush(Qt::NoBrush);
        QPainterPath check;
        check.moveTo(7.5, 12.5);
        check.lineTo(10.5, 15.5);
        check.lineTo(16.5, 9);
        p.drawPath(check);
        break;
    }
    case IconName::warningFilled: {
        // The numbers below are on a 22-unit grid, stretched to 24 here; the base at 20 lands at
        // about 21.8. The pen is stretched as well, and the scale stays on the painter.
        p.scale(24 / 22.0, 24 / 22.0);
        QPainterPath triangle;
        triangle.moveTo(11, 2);
        triangle.lineTo(21, 20);
        triangle.lineTo(1, 20);
        triangle.closeSubpath();
        p.fillPath(triangle, color);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 8), QPointF(11, 13.5));
        p.drawPoint(QPointF(11, 17));
        break;
    }
    case IconName::wifiOff: {
        // Three arcs and a dot, struck through.
        p.setPen(QPen{color, 2.4, Qt::SolidLine, Qt::RoundCap});
        // The arcs share this centre and span 45 to 135 degrees, a fan opening upwards. The
        // largest, of radius 18, peaks at 20.4 - 18 = 2.4.
        const QPointF base{12, 20.4};
        for (const qreal radius : {6.0, 12.0, 18.0})
            p.drawArc(QRectF{base.x() - radius, base.y() - radius, 2 * radius, 2 * radius}, 45 * 16, 90 * 16);
        p.setBrush(color);
        // The pen adds 1.2 to the radius of about 1.7, so the dot shows at about 2.9.
        p.drawEllipse(base, 24 / 14.0, 24 / 14.0);
        p.drawLine(QPointF{2.4, 2.4}, QPointF{21.6, 21.6});
        break;
    }
    case IconName::flame: {
        QPainterPath flame;
        flame.moveTo(12, 0);
        flame.cubicTo(22.8, 8.4, 24, 18, 12, 24);
        flame.cubicTo(0, 18, 2.4, 10.8, 8.4, 7.2);
        flame.cubicTo(8.4, 10.8, 10.8, 12, 12, 0);
        // The shape reaches the top and bottom of the square, so an outline would spill over them.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(flame);
        break;
    }
    case IconName::cloche: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPainterPath dome;
        // Just the upper half of this box is used: the dome rises from its middle, y = 16.8, to y
        // = 6. That leaves a gap of about 1 above the tray at 17.76, while the knob reaches down
        // to 6.72 and merges with the dome.
        const QRectF domeBox(2.4, 6, 19.2, 21.6);
        dome.moveTo(domeBox.left(), domeBox.center().y());
        dome.arcTo(domeBox, 180, -180);
        dome.closeSubpath();
        p.drawPath(dome);
        p.drawEllipse(QPointF(12, 4.8), 1.92, 1.92);
        p.drawRoundedRect(QRectF(0, 17.76, 24, 2.4), 1.2, 1.2);
        break;
    }
    default:
        break;
    }
}

} // namespace

// A name has to be listed both here and in its helper: listed here alone, it would return true
// with no shape drawn. Just the banner group needs the shown size, for its smallest stroke width.
bool drawSolid(QPainter& painter, IconName name, const QColor& color, qreal side)
{
    switch (name) {
    case IconName::bellRinging:
    case IconName::info:
    case IconName::update:
    case IconName::play:
        drawBannerIcon(painter, name, color, side);
        return true;
    case IconName::image:
    case IconName::close:
    case IconName::addPhoto:
        drawPictureIcon(painter, name, color);
        return true;
    case IconName::mapPin:
    case IconName::myLocation:
    case IconName::edit:
    case IconName::globe:
        drawMapIcon(painter, name, color);
        return true;
    case IconName::checkCircleFilled:
    case IconName::warningFilled:
    case IconName::wifiOff:
    case IconName::flame:
    case IconName::cloche:
        drawSign(painter, name, color);
        return true;
    default:
        return false;
    }
}

} // namespace velmora::icon_drawings
