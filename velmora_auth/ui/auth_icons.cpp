/*
 * Draws small icons from paths in a 24-unit box. The QIcon methods each build a path and pass it
 * through stroked() and iconOf(), which leave the pen and the pixmap to LineIcons. checkCircle()
 * paints for itself instead, because it needs a filled shape with a part erased. Nothing is cached
 * or shared here.
 */
#include "velmora_auth/ui/auth_icons.h"

#include "velmora_foundation/ui/line_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr int kIconSize = 24;

QPixmap stroked(const QPainterPath& path, const QColor& color, int size, bool mirrored = false)
{
    return LineIcons::render(path, {}, color, size, mirrored);
}

QIcon iconOf(const QPixmap& pixmap)
{
    return LineIcons::iconOf(pixmap);
}

} // namespace

QIcon AuthIcons::sms(const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
    path.moveTo(8, 17);
    path.lineTo(7, 21);
    path.lineTo(12, 17);
    for (qreal x : {8.0, 12.0, 16.0}) {
        path.moveTo(x, 10.5);
        // A stroke of 0.01 units is too short to be seen as a line, so it shows as a dot as wide
        // as the pen.
        path.lineTo(x + 0.01, 10.5);
    }
    return iconOf(stroked(path, color, kIconSize));
}

QIcon AuthIcons::chat(const QColor& color)
{
    QPainterPath path;
    path.addEllipse(QRectF(3, 3, 18, 15));
    path.moveTo(6.5, 16);
    path.lineTo(4.5, 21);
    path.lineTo(10, 17.7);
    return iconOf(stroked(path, color, kIconSize));
}

QIcon AuthIcons::phone(const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(7, 2.5, 10, 19), 2, 2);
    path.moveTo(10.5, 18.5);
    path.lineTo(13.5, 18.5);
    return iconOf(stroked(path, color, kIconSize));
}

QIcon AuthIcons::back(const QColor& color, bool rightToLeft)
{
    QPainterPath path;
    path.moveTo(20, 12);
    path.lineTo(4.5, 12);
    path.moveTo(11, 5.5);
    path.lineTo(4.5, 12);
    path.lineTo(11, 18.5);
    return iconOf(stroked(path, color, kIconSize, rightToLeft));
}

QPixmap AuthIcons::checkCircle(const QColor& color, int size, qreal devicePixelRatio)
{
    // Size in physical pixels: 20 logical pixels at a ratio of 1.5 make 30.
    QPixmap pixmap(qRound(size * devicePixelRatio), qRound(size * devicePixelRatio));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter already allows for the pixel ratio, so this only maps 24 units to `size`.
    painter.scale(size / 24.0, size / 24.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(2, 2, 20, 20));
    QPen mark{Qt::black, 2.2};
    mark.setCapStyle(Qt::RoundCap);
    mark.setJoinStyle(Qt::RoundJoin);
    // Clear mode erases what the pen covers, so its black is never seen and the background shows
    // through.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    QPainterPath check;
    check.moveTo(7.5, 12.5);
    check.lineTo(10.5, 15.5);
    check.lineTo(16.5, 9);
    painter.drawPath(check);
    return pixmap;
}

} // namespace velmora
