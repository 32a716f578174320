/*
 * Draws the outlined icons in two layers on a 24-unit grid: a path of strokes, then an optional
 * path of solid parts in the same colour. The entry function asks for the strokes first and gives
 * up, with the painter untouched, when there are none for the name. An icon that is solid
 * throughout answers with an empty stroke path, which still counts as known and lets the fill
 * follow. Both paths are built afresh on each call and no state is kept, but the painter is left
 * with the pen and brush set here.
 */
#include "velmora_foundation/ui/icons/icon_drawings.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <optional>

namespace velmora::icon_drawings {

namespace {

// The strokes of an outlined icon, or none when the family does not hold it.
std::optional<QPainterPath> strokeOf(IconName name)
{
    // Separate strokes share one path, because moveTo starts a new piece without drawing a line to
    // it. In arcTo the angles are whole degrees, counter-clockwise from three o'clock, so a
    // negative sweep runs clockwise on the screen.
    QPainterPath p;
    switch (name) {
    case IconName::search:
        // The lens reaches about 15.1 on the diagonal (10.5 + 6.5 * 0.707), so the handle starting
        // at 15.5 touches it once both strokes have their width.
        p.addEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
        p.moveTo(15.5, 15.5);
        p.lineTo(20.5, 20.5);
        break;
    case IconName::calendar:
        p.addRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p.moveTo(3.5, 10);
        p.lineTo(20.5, 10);
        p.moveTo(8, 3);
        p.lineTo(8, 7);
        p.moveTo(16, 3);
        p.lineTo(16, 7);
        break;
    case IconName::checkCircle:
        p.addEllipse(QPointF(12, 12), 9, 9);
        p.moveTo(8, 12.5);
        p.lineTo(11, 15.5);
        p.lineTo(16.5, 9);
        break;
    case IconName::blocked:
        p.addEllipse(QPointF(12, 12), 9, 9);
        // The ends lie on the ring: 6.3 units from the centre both ways is a distance of about
        // 8.9, against a radius of 9.
        p.moveTo(5.7, 5.7);
        p.lineTo(18.3, 18.3);
        break;
    case IconName::crossCircle:
        p.addEllipse(QPointF(12, 12), 9, 9);
        p.moveTo(8.5, 8.5);
        p.lineTo(15.5, 15.5);
        p.moveTo(15.5, 8.5);
        p.lineTo(8.5, 15.5);
        break;
    case IconName::speaker:
        p.moveTo(4, 9.5);
        p.lineTo(7.5, 9.5);
        p.lineTo(12, 5.5);
        p.lineTo(12, 18.5);
        p.lineTo(7.5, 14.5);
        p.lineTo(4, 14.5);
        p.closeSubpath();
        // The two sound waves are open curves. The control point pulls a curve only half way, so
        // the first one bulges to x = 16 and not to 17.
        p.moveTo(15, 9);
        p.quadTo(17, 12, 15, 15);
        p.moveTo(17.5, 6.5);
        p.quadTo(21.5, 12, 17.5, 17.5);
        break;
    case IconName::note:
        // The head's right edge is at 8 + 3 = 11, where the stem starts.
        p.addEllipse(QPointF(8, 17.5), 3, 2.5);
        p.moveTo(11, 17.5);
        p.lineTo(11, 4);
        p.lineTo(18, 6.5);
        p.lineTo(18, 9.5);
        p.lineTo(11, 7);
        break;
    case IconName::report:
        p.moveTo(5, 21);
        p.lineTo(5, 3.5);
        p.lineTo(18.5, 3.5);
        p.lineTo(15.5, 8);
        p.lineTo(18.5, 12.5);
        p.lineTo(5, 12.5);
        break;
    case IconName::deleteForever:
        p.moveTo(4, 6.5);
        p.lineTo(20, 6.5);
        p.moveTo(9, 6.5);
        p.lineTo(9.5, 3.5);
        p.lineTo(14.5, 3.5);
        p.lineTo(15, 6.5);
        p.moveTo(6, 6.5);
        p.lineTo(7, 20.5);
        p.lineTo(17, 20.5);
        p.lineTo(18, 6.5);
        p.moveTo(9.5, 10.5);
        p.lineTo(14.5, 16.5);
        p.moveTo(14.5, 10.5);
        p.lineTo(9.5, 16.5);
        break;
    case IconName::chevron:
        p.moveTo(9, 5.5);
        p.lineTo(15.5, 12);
        p.lineTo(9, 18.5);
        break;
    case IconName::warning:
        p.moveTo(12, 3.5);
        p.lineTo(21.5, 20);
        p.lineTo(2.5, 20);
        p.closeSubpath();
        p.moveTo(12, 9.5);
        p.lineTo(12, 14);
        // A line of a hundredth of a unit gives the round caps something to sit on, so it shows as
        // a dot as wide as the pen.
        p.moveTo(12, 17);
        p.lineTo(12.01, 17);
        break;
    case IconName::bell:
        p.moveTo(6, 16.5);
        p.lineTo(6, 11);
        p.cubicTo(6, 7, 8.5, 4.5, 12, 4.5);
        p.cubicTo(15.5, 4.5, 18, 7, 18, 11);
        p.lineTo(18, 16.5);
        p.lineTo(20, 18.5);
        p.lineTo(4, 18.5);
        p.closeSubpath();
        p.moveTo(10, 21);
        p.lineTo(14, 21);
        break;
    case IconName::history:
        // The arc begins at (3, 12), so arcTo first joins the arrow's tip to it with a short line.
        // It then runs clockwise over the top for 330 degrees and stops at the lower left, leaving
        // a gap of 30 degrees below the arrowhead.
        p.moveTo(4.5, 12);
        p.arcTo(QRectF(3, 3, 18, 18), 180, -330);
        p.moveTo(12, 7.5);
        p.lineTo(12, 12);
        p.lineTo(15, 14);
        p.moveTo(2.5, 9.5);
        p.lineTo(4.5, 12);
        p.lineTo(6.8, 9.8);
        break;
    case IconName::language:
        p.addEllipse(QPointF(12, 12), 9, 9);
        // The narrow ellipse is the meridian; it has the ring's height, so the two touch at the
        // top and the bottom.
        p.addEllipse(QPointF(12, 12), 4, 9);
        p.moveTo(3, 12);
        p.lineTo(21, 12);
        break;
    case IconName::logout:
        p.moveTo(13, 4);
        p.lineTo(5, 4);
        p.lineTo(5, 20);
        p.lineTo(13, 20);
        p.moveTo(10, 12);
        p.lineTo(20.5, 12);
        p.moveTo(17, 8.5);
        p.lineTo(20.5, 12);
        p.lineTo(17, 15.5);
        break;
    case IconName::store:
        p.moveTo(4, 9.5);
        p.lineTo(5.5, 4);
        p.lineTo(18.5, 4);
        p.lineTo(20, 9.5);
        p.closeSubpath();
        // The walls start on the awning's lower edge and stay open at the top, since that edge
        // already closes them.
        p.moveTo(5, 9.5);
        p.lineTo(5, 20);
        p.lineTo(19, 20);
        p.lineTo(19, 9.5);
        p.moveTo(10, 20);
        p.lineTo(10, 14.5);
        p.lineTo(14, 14.5);
        p.lineTo(14, 20);
        break;
    case IconName::sms:
        p.addRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
        // The tail starts and ends on the bubble's lower edge at y = 17, so it needs no closing
        // line.
        p.moveTo(8, 17);
        p.lineTo(7, 21);
        p.lineTo(12, 17);
        break;
    // An empty path is not the same as no path: it tells drawOutline that the name is known, and
    // the shape then comes from fillOf.
    case IconName::place:
    case IconName::star:
        break; // filled only
    case IconName::printer:
        p.addRect(QRectF(7, 3.5, 10, 5));
        p.addRoundedRect(QRectF(3.5, 8.5, 17, 8.5), 2, 2);
        p.addRect(QRectF(7, 13.5, 10, 7));
        p.moveTo(9.5, 16.5);
        p.lineTo(14.5, 16.5);
        break;
    case IconName::placeOff:
        // Starts at the tip, climbs the left side, goes over the top and comes back down. The
        // arc's box is centred at (12, 9.5), so its ends at x = 5 and x = 19 are where the side
        // curves meet it. The control points straight below those ends keep the joints smooth.
        p.moveTo(12, 21.5);
        p.cubicTo(12, 21.5, 5, 14.5, 5, 9.5);
        p.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
        p.cubicTo(19, 14.5, 12, 21.5, 12, 21.5);
        p.addEllipse(QPointF(12, 9.5), 2.5, 2.5);
        p.moveTo(3.5, 3.5);
        p.lineTo(20.5, 20.5);
        break;
    case IconName::gift:
        p.addRect(QRectF(3.5, 8, 17, 4));
        p.addRect(QRectF(5, 12, 14, 8.5));
        p.moveTo(12, 8);
        p.lineTo(12, 20.5);
        // Both loops of the bow start at the ribbon's top and come down on the lid's upper edge at
        // y = 8, mirrored about x = 12.
        p.moveTo(12, 8);
        p.cubicTo(9, 3, 5.5, 5, 8, 8);
        p.moveTo(12, 8);
        p.cubicTo(15, 3, 18.5, 5, 16, 8);
        break;
    case IconName::tag:
        // The corner between (4.5, 3) and (3, 4.5) is cut off by the closing line. The hole is a
        // solid dot and comes from fillOf.
        p.moveTo(3, 4.5);
        p.lineTo(3, 11);
        p.lineTo(13, 21);
        p.lineTo(21, 13);
        p.lineTo(11, 3);
        p.lineTo(4.5, 3);
        p.closeSubpath();
        break;
    case IconName::lock:
        p.addRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        p.moveTo(8, 10.5);
        p.lineTo(8, 7.5);
        // Half a turn from (8, 7.5) to (16, 7.5); the line after it brings the shackle down to the
        // body on the right as well.
        p.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
        p.lineTo(16, 10.5);
        p.moveTo(12, 14.5);
        p.lineTo(12, 16.5);
        break;
    case IconName::lockOpen:
        p.addRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        p.moveTo(8, 10.5);
        p.lineTo(8, 7.5);
        // The same shackle stopped 20 degrees early, near (15.8, 6.1), with no line down to the
        // body, so it reads as open. The rest matches the closed lock and should change together
        // with it.
        p.arcTo(QRectF(8, 3.5, 8, 8), 180, -160);
        p.moveTo(12, 14.5);
        p.lineTo(12, 16.5);
        break;
    case IconName::premium:
        p.addEllipse(QPointF(12, 9), 6, 6);
        // The ribbon ends start almost on the medal's ring: (8.5, 13.8) is about 5.9 from its
        // centre, against a radius of 6.
        p.moveTo(8.5, 13.8);
        p.lineTo(7, 21);
        p.lineTo(12, 18.5);
        p.lineTo(17, 21);
        p.lineTo(15.5, 13.8);
        break;
    case IconName::settings: {
        // Eight teeth around a hub, each a little narrower at its tip.
        constexpr double pi = 3.14159265358979;
        // Turns an angle and a distance from the centre into a grid point. The y axis points down,
        // so growing angles go clockwise.
        const auto at = [](double degrees, double radius) {
            const double a = degrees * pi / 180;
            return QPointF(12 + radius * std::cos(a), 12 + radius * std::sin(a));
        };
        // The first tooth leaves the inner circle at -15 degrees, is flat from -9 to 9 at radius
        // 9.5 and is back at 15. The next one starts at 30, and the line between them forms the
        // valley. Eight steps of 45 degrees close the circle.
        for (int tooth = 0; tooth < 8; ++tooth) {
            const double middle = tooth * 45.0;
            const QPointF start = at(middle - 15, 7);
            if (tooth == 0)
                p.moveTo(start);
            else
                p.lineTo(start);
            p.lineTo(at(middle - 9, 9.5));
            p.lineTo(at(middle + 9, 9.5));
            p.lineTo(at(middle + 15, 7));
        }
        // Joins the last tooth, which ends at 330 degrees, to the first one's start at 345, making
        // the eighth valley.
        p.closeSubpath();
        p.addEllipse(QPointF(12, 12), 3, 3);
        break;
    }
    case IconName::add:
        p.moveTo(12, 5);
        p.lineTo(12, 19);
        p.moveTo(5, 12);
        p.lineTo(19, 12);
        break;
    case IconName::check:
        p.moveTo(5, 12.5);
        p.lineTo(10, 17.5);
        p.lineTo(19, 7);
        break;
    case IconName::forward:
        p.moveTo(4, 12);
        p.lineTo(19, 12);
        p.moveTo(13, 6);
        p.lineTo(19, 12);
        p.lineTo(13, 18);
        break;
    case IconName::hourglass:
        p.moveTo(6, 3);
        p.lineTo(18, 3);
        p.moveTo(6, 21);
        p.lineTo(18, 21);
        // The two sides are separate strokes that touch at (12, 12), the neck of the glass. The
        // sand in the lower half is added by fillOf.
        p.moveTo(7, 3);
        p.lineTo(7, 7);
        p.lineTo(12, 12);
        p.lineTo(7, 17);
        p.lineTo(7, 21);
        p.moveTo(17, 3);
        p.lineTo(17, 7);
        p.lineTo(12, 12);
        p.lineTo(17, 17);
        p.lineTo(17, 21);
        break;
    case IconName::pause:
        p.addEllipse(QPointF(12, 12), 9, 9);
        p.moveTo(10, 8.5);
        p.lineTo(10, 15.5);
        p.moveTo(14, 8.5);
        p.lineTo(14, 15.5);
        break;
    case IconName::markRead:
        // An opened envelope: the outline rises to a peak at the top, and the second stroke is the
        // front fold, dipping to 15.5.
        p.moveTo(3, 10);
        p.lineTo(12, 4);
        p.lineTo(21, 10);
        p.lineTo(21, 20);
        p.lineTo(3, 20);
        p.closeSubpath();
        p.moveTo(3, 10);
        p.lineTo(12, 15.5);
        p.lineTo(21, 10);
        break;
    case IconName::swap:
        p.moveTo(4, 8);
        p.lineTo(19, 8);
        p.moveTo(15, 4);
        p.lineTo(19, 8);
        p.lineTo(15, 12);
        p.moveTo(20, 16);
        p.lineTo(5, 16);
        p.moveTo(9, 12);
        p.lineTo(5, 16);
        p.lineTo(9, 20);
        break;
    case IconName::back:
        p.moveTo(20, 12);
        p.lineTo(5, 12);
        p.moveTo(11, 6);
        p.lineTo(5, 12);
        p.lineTo(11, 18);
        break;
    case IconName::smsText:
        p.addRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
        p.moveTo(8, 17);
        p.lineTo(7, 21);
        p.lineTo(12, 17);
        // Three dots, made as in the warning sign: lines too short to see, which the round caps
        // turn into discs.
        for (qreal x : {8.0, 12.0, 16.0}) {
            p.moveTo(x, 10.5);
            p.lineTo(x + 0.01, 10.5);
        }
        break;
    case IconName::chat:
        p.addEllipse(QRectF(3, 3, 18, 15));
        // The tail's two ends lie slightly inside the ellipse, close enough for the strokes to
        // overlap, so no gap shows between tail and bubble.
        p.moveTo(6.5, 16);
        p.lineTo(4.5, 21);
        p.lineTo(10, 17.7);
        break;
    case IconName::phone:
        p.addRoundedRect(QRectF(7, 2.5, 10, 19), 2, 2);
        p.moveTo(10.5, 18.5);
        p.lineTo(13.5, 18.5);
        break;
    case IconName::privacy:
        p.moveTo(12, 2.5);
        p.lineTo(19.5, 5.5);
        p.lineTo(19.5, 11);
        p.cubicTo(19.5, 16, 16.2, 20, 12, 21.5);
        p.cubicTo(7.8, 20, 4.5, 16, 4.5, 11);
        p.lineTo(4.5, 5.5);
        p.closeSubpath();
        p.moveTo(8.5, 12);
        p.lineTo(11, 14.5);
        p.lineTo(15.5, 9.5);
        break;
    case IconName::document:
        p.moveTo(6, 2.5);
        p.lineTo(14, 2.5);
        p.lineTo(18.5, 7);
        p.lineTo(18.5, 21.5);
        p.lineTo(6, 21.5);
        p.closeSubpath();
        // The folded corner: its two lines meet the outline at both ends of the slanted edge from
        // (14, 2.5) to (18.5, 7).
        p.moveTo(14, 2.5);
        p.lineTo(14, 7);
        p.lineTo(18.5, 7);
        for (qreal y : {12.0, 15.0, 18.0}) {
            p.moveTo(8.5, y);
            p.lineTo(16, y);
        }
        break;
    case IconName::openOutside:
        p.moveTo(11, 5);
        p.lineTo(5, 5);
        p.lineTo(5, 19);
        p.lineTo(19, 19);
        p.lineTo(19, 13);
        p.moveTo(11, 13);
        p.lineTo(19.5, 4.5);
        p.moveTo(14, 4.5);
        p.lineTo(19.5, 4.5);
        p.lineTo(19.5, 10);
        break;
    case IconName::attach:
        // One unbroken line, so the order of the steps matters: down the right side, under the
        // large bend to x = 7.5, up and over the top to 13.5, down again and through the small
        // bend to 10.5. Each arc starts exactly where the line before it ends; moving one without
        // the other would add a stray line.
        p.moveTo(16.5, 7);
        p.lineTo(16.5, 16.5);
        p.arcTo(QRectF(7.5, 12, 9, 9), 0, -180);
        p.lineTo(7.5, 5.5);
        p.arcTo(QRectF(7.5, 2.5, 6, 6), 180, -180);
        p.lineTo(13.5, 15.5);
        p.arcTo(QRectF(10.5, 14, 3, 3), 0, -180);
        p.lineTo(10.5, 7);
        break;
    case IconName::download:
        p.moveTo(12, 3.5);
        p.lineTo(12, 15);
        p.moveTo(7, 10);
        p.lineTo(12, 15);
        p.lineTo(17, 10);
        // The tray is the same as in the upload icon, so the two differ just in the arrow.
        p.moveTo(4.5, 15.5);
        p.lineTo(4.5, 20);
        p.lineTo(19.5, 20);
        p.lineTo(19.5, 15.5);
        break;
    case IconName::upload:
        p.moveTo(12, 15);
        p.lineTo(12, 3.5);
        p.moveTo(7, 8.5);
        p.lineTo(12, 3.5);
        p.lineTo(17, 8.5);
        p.moveTo(4.5, 15.5);
        p.lineTo(4.5, 20);
        p.lineTo(19.5, 20);
        p.lineTo(19.5, 15.5);
        break;
    case IconName::folder:
        p.moveTo(3.5, 6.5);
        p.lineTo(9.5, 6.5);
        p.lineTo(11.5, 8.5);
        p.lineTo(20.5, 8.5);
        p.lineTo(20.5, 18.5);
        p.lineTo(3.5, 18.5);
        p.closeSubpath();
        break;
    case IconName::arrowUp:
        p.moveTo(12, 20);
        p.lineTo(12, 4.5);
        p.moveTo(6, 10.5);
        p.lineTo(12, 4.5);
        p.lineTo(18, 10.5);
        break;
    case IconName::arrowDown:
        p.moveTo(12, 4);
        p.lineTo(12, 19.5);
        p.moveTo(6, 13.5);
        p.lineTo(12, 19.5);
        p.lineTo(18, 13.5);
        break;
    case IconName::dash:
        p.moveTo(6, 12);
        p.lineTo(18, 12);
        break;
    case IconName::eye:
    case IconName::eyeOff:
        p.moveTo(2, 12);
        // The control points at 2.5 and 21.5 are not reached: the lids pass half way to them, at y
        // = 7.25 and 16.75.
        p.quadTo(12, 2.5, 22, 12);
        p.quadTo(12, 21.5, 2, 12);
        // The pupil is stroked here and filled by fillOf with the same centre and radius; the two
        // must stay equal for a solid disc.
        p.addEllipse(QPointF(12, 12), 3.2, 3.2);
        if (name == IconName::eyeOff) {
            p.moveTo(4, 3.5);
            p.lineTo(20, 20.5);
        }
        break;
    case IconName::backspace:
        p.moveTo(8.5, 5);
        p.lineTo(21, 5);
        p.lineTo(21, 19);
        p.lineTo(8.5, 19);
        p.lineTo(2.5, 12);
        p.closeSubpath();
        p.moveTo(11.5, 9);
        p.lineTo(17.5, 15);
        p.moveTo(17.5, 9);
        p.lineTo(11.5, 15);
        break;
    case IconName::reply:
        p.moveTo(10, 5);
        p.lineTo(3, 11.5);
        p.lineTo(10, 18);
        p.moveTo(3.5, 11.5);
        p.lineTo(14, 11.5);
        p.quadTo(21, 11.5, 21, 19);
        break;
    default:
        return std::nullopt;
    }
    return p;
}

// The solid parts of the icons that have some, filled in the icon's colour.
QPainterPath fillOf(IconName name)
{
    // An empty result means there is nothing solid to add, which is the case for most outlined
    // icons.
    QPainterPath p;
    switch (name) {
    case IconName::place:
        p.moveTo(12, 22);
        p.cubicTo(12, 22, 4.5, 14.5, 4.5, 9.5);
        p.arcTo(QRectF(4.5, 2, 15, 15), 180, -180);
        p.cubicTo(19.5, 14.5, 12, 22, 12, 22);
        p.addEllipse(QPointF(12, 9.5), 2.8, 2.8);
        // The inner circle lies inside two outlines, an even count, so it stays unfilled and the
        // pin gets a see-through hole.
        p.setFillRule(Qt::OddEvenFill);
        break;
    case IconName::star: {
        QPolygonF star;
        // Ten corners 36 degrees apart, starting straight up, with even ones at radius 10 and odd
        // ones at 4.2. The first is (12, 2.8) and the second about (14.5, 9.4). The centre sits at
        // 12.8 because the lower tips reach only to about 20.9, so the star looks centred in the
        // square.
        for (int i = 0; i < 10; ++i) {
            const qreal radius = i % 2 == 0 ? 10.0 : 4.2;
            const qreal angle = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(12 + radius * std::cos(angle), 12.8 + radius * std::sin(angle));
        }
        p.addPolygon(star);
        p.closeSubpath();
        break;
    }
    case IconName::tag:
        p.addEllipse(QPointF(7.5, 7.5), 1.6, 1.6);
        break;
    case IconName::hourglass:
        p.moveTo(9, 19.5);
        p.lineTo(15, 19.5);
        p.lineTo(12, 16.5);
        p.closeSubpath();
        break;
    case IconName::eye:
    case IconName::eyeOff:
        p.addEllipse(QPointF(12, 12), 3.2, 3.2);
        break;
    default:
        break;
    }
    return p;
}

} // namespace

// Answers false before it touches the painter, so another family can be tried with the pen and
// brush as they were.
bool drawOutline(QPainter& painter, IconName name, const QColor& color)
{
    const std::optional<QPainterPath> stroke = strokeOf(name);
    if (!stroke)
        return false;
    QPen pen{color, 1.8};
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // Without this a brush left on the painter would fill the closed shapes, such as rings and
    // boxes.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(*stroke);
    // The fill goes on after the strokes and ignores the pen, so it ends exactly at its path.
    const QPainterPath fill = fillOf(name);
    if (!fill.isEmpty())
        painter.fillPath(fill, color);
    return true;
}

} // namespace velmora::icon_drawings
