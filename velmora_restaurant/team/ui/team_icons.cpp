/*
 * Builds a QIcon for one of the team's marks by drawing it afresh at four sizes. teamIcon scales
 * the painter so that the 24-unit grid fills each pixmap, and draw strokes the shape in grid
 * units.
 */
#include "velmora_restaurant/team/ui/team_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velmora {

namespace {

// Draws on a 24-unit grid.
void draw(QPainter& painter, TeamIcon icon, const QColor& color)
{
    // The width is in grid units and scales with the pixmap: 1.9 becomes 3.8 pixels at side 48.
    QPen pen(color, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case TeamIcon::eye:
    case TeamIcon::eyeOff: {
        QPainterPath lid;
        lid.moveTo(2, 12);
        // A quadratic curve goes only halfway to its control point, so the lids reach y 7.25 and
        // 16.75, not 2.5 and 21.5.
        lid.quadTo(12, 2.5, 22, 12);
        lid.quadTo(12, 21.5, 2, 12);
        painter.drawPath(lid);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(12, 12), 3.2, 3.2);
        if (icon == TeamIcon::eyeOff)
            painter.drawLine(QPointF(4, 3.5), QPointF(20, 20.5));
        return;
    }
    case TeamIcon::backspace: {
        QPainterPath key;
        key.moveTo(8.5, 5);
        key.lineTo(21, 5);
        key.lineTo(21, 19);
        key.lineTo(8.5, 19);
        key.lineTo(2.5, 12);
        key.closeSubpath();
        painter.drawPath(key);
        painter.drawLine(QPointF(11.5, 9), QPointF(17.5, 15));
        painter.drawLine(QPointF(17.5, 9), QPointF(11.5, 15));
        return;
    }
    case TeamIcon::reply: {
        QPainterPath arrow;
        arrow.moveTo(10, 5);
        arrow.lineTo(3, 11.5);
        arrow.lineTo(10, 18);
        arrow.moveTo(3.5, 11.5);
        arrow.lineTo(14, 11.5);
        arrow.quadTo(21, 11.5, 21, 19);
        painter.drawPath(arrow);
        return;
    }
    }
}

} // namespace

QIcon teamIcon(TeamIcon icon, const QColor& color, Qt::LayoutDirection direction)
{
    QIcon made;
    for (const int side : {20, 24, 40, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 24.0, side / 24.0);
        if (icon == TeamIcon::reply && direction == Qt::RightToLeft) {
            // Flipping alone would send x below zero; the shift by 24 brings it back, so x 3 lands
            // on 21.
            painter.translate(24, 0);
            painter.scale(-1, 1);
        }
        draw(painter, icon, color);
        painter.end();
        made.addPixmap(pixmap, QIcon::Normal);
        // Without its own disabled pixmap QIcon would derive a greyed one; this keeps the given
        // colour.
        made.addPixmap(pixmap, QIcon::Disabled);
    }
    return made;
}

} // namespace velmora
