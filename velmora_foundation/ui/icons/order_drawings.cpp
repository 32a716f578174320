/*
 * Draws one family of icons by name, in strokes of a single colour with a few filled parts, on a
 * painter whose units already form a 24-unit square. One function sets a shared pen and an empty
 * brush and then picks the shapes by name; the cases that need another pen or a fill change it for
 * themselves. Its answer tells whether the name belongs to this family, so a caller can try
 * another one after a false. Nothing is saved or restored, so the painter keeps the last pen and
 * brush.
 */
#include "velmora_foundation/ui/icons/icon_drawings.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace velmora::icon_drawings {

// For a name outside the family it returns false with no shape drawn, though the painter's pen and
// brush have been replaced by then.
bool drawOrder(QPainter& p, IconName name, const QColor& color)
{
    using I = IconName;
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (name) {
    case I::scooter:
    case I::motorbike:
        p.drawEllipse(QPointF(6, 17), 3, 3);
        p.drawEllipse(QPointF(18, 17), 3, 3);
        p.drawPolyline(QPolygonF({QPointF(9, 17), QPointF(14, 17), QPointF(16, 9), QPointF(19, 9)}));
        p.drawLine(QPointF(5, 12), QPointF(12, 12));
        if (name == I::motorbike)
            p.drawLine(QPointF(12, 12), QPointF(14, 17));
        return true;
    case I::table:
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
        p.drawLine(QPointF(6, 9), QPointF(6, 20));
        p.drawLine(QPointF(18, 9), QPointF(18, 20));
        p.drawLine(QPointF(12, 4), QPointF(12, 9));
        return true;
    case I::bag:
        p.drawRoundedRect(QRectF(4, 8, 16, 13), 2, 2);
        // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. This is
        // the upper half of an ellipse centred at (12, 7.5), so the handle ends half a unit above
        // the bag and its stroke runs into the bag's edge.
        p.drawArc(QRectF(8, 3, 8, 9), 0, 180 * 16);
        return true;
    case I::qrCode:
        p.drawRect(QRectF(3, 3, 7, 7));
        p.drawRect(QRectF(14, 3, 7, 7));
        p.drawRect(QRectF(3, 14, 7, 7));
        // The 2-unit pen stays on for the small squares, so the first one, from 15 to 17, covers
        // 14 to 18.
        p.setBrush(color);
        p.drawRect(QRectF(15, 15, 2, 2));
        p.drawRect(QRectF(19, 19, 2, 2));
        return true;
    case I::barcode:
        // Flat caps end the bars exactly at 6 and 18; round ones would lengthen the wide bars by
        // 1.5 at both ends.
        p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::FlatCap));
        for (const double x : {4.0, 6.5, 10.0, 12.5, 16.0, 20.0})
            p.drawLine(QPointF(x, 6), QPointF(x, 18));
        p.setPen(QPen(color, 3, Qt::SolidLine, Qt::FlatCap));
        for (const double x : {8.5, 18.0})
            p.drawLine(QPointF(x, 6), QPointF(x, 18));
        return true;
    case I::camera: {
        QPainterPath body;
        body.moveTo(3, 8.5);
        body.quadTo(3, 7, 4.5, 7);
        body.lineTo(7.5, 7);
        body.lineTo(9, 4.5);
        body.lineTo(15, 4.5);
        body.lineTo(16.5, 7);
        body.lineTo(19.5, 7);
        body.quadTo(21, 7, 21, 8.5);
        body.lineTo(21, 18.5);
        body.quadTo(21, 20, 19.5, 20);
        body.lineTo(4.5, 20);
        body.quadTo(3, 20, 3, 18.5);
        body.closeSubpath();
        p.drawPath(body);
        p.drawEllipse(QPointF(12, 13), 3.8, 3.8);
        return true;
    }
    case I::clock:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(16, 14)}));
        return true;
    case I::bolt:
        // Filled and stroked in one colour, so the round joins soften the points of the bolt.
        p.setBrush(color);
        p.drawPolygon(QPolygonF(
            {QPointF(13, 2), QPointF(5, 14), QPointF(11, 14), QPointF(10, 22), QPointF(19, 9), QPointF(13, 9)}));
        return true;
    case I::speakerOff:
        p.drawPolygon(
            QPolygonF({QPointF(3, 9), QPointF(7, 9), QPointF(12, 5), QPointF(12, 19), QPointF(7, 15), QPointF(3, 15)}));
        p.drawLine(QPointF(15, 9), QPointF(21, 15));
        p.drawLine(QPointF(21, 9), QPointF(15, 15));
        return true;
    case I::refresh:
        // Runs from 60 to 340 degrees, which leaves an 80-degree gap on the right; the arrowhead
        // sits by the 60-degree end.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        p.drawPolyline(QPolygonF({QPointF(16, 3), QPointF(17, 7), QPointF(13, 8)}));
        return true;
    case I::removeCircle:
    case I::addCircle:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        if (name == I::addCircle)
            p.drawLine(QPointF(12, 8), QPointF(12, 16));
        return true;
    case I::person:
        p.drawEllipse(QPointF(12, 8), 4, 4);
        p.drawArc(QRectF(4, 14, 16, 14), 0, 180 * 16);
        return true;
    case I::badge:
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawEllipse(QPointF(9, 11), 2, 2);
        p.drawLine(QPointF(14, 10), QPointF(18, 10));
        p.drawLine(QPointF(14, 14), QPointF(18, 14));
        return true;
    case I::receipt: {
        QPainterPath paper;
        paper.moveTo(6, 3);
        paper.lineTo(18, 3);
        paper.lineTo(18, 21);
        // Walks the lower edge from right to left as a torn zigzag: 16, 12 and 8 divide by four
        // and rise to 19.5, while 14, 10 and 6 stay at 21.
        for (qreal x = 16; x >= 6; x -= 2)
            paper.lineTo(x, int(x) % 4 == 0 ? 19.5 : 21);
        paper.closeSubpath();
        p.drawPath(paper);
        p.drawLine(QPointF{9, 8}, QPointF{15, 8});
        p.drawLine(QPointF{9, 12}, QPointF{15, 12});
        p.drawLine(QPointF{9, 16}, QPointF{13, 16});
        return true;
    }
    case I::printerLoaded:
        // Paper going in at the top, the body, and the printed sheet coming out.
        p.drawRect(QRectF{7, 3, 10, 6});
        p.drawRoundedRect(QRectF{3, 9, 18, 8}, 2, 2);
        p.setBrush(color);
        p.drawRect(QRectF{7, 14, 10, 7});
        p.setBrush(Qt::NoBrush);
        // A point takes the shape of the pen, so the round cap makes it a dot 2 units across.
        p.drawPoint(QPointF{17.5, 12});
        return true;
    default:
        return false;
    }
}

} // namespace velmora::icon_drawings
