/*
 * Draws named icons and font glyphs in a given colour: straight onto a painter, as a pixmap, or
 * behind a QIcon whose engine calls back into Icons. Shapes are laid out on a 24-unit grid and
 * scaled to the side asked for; named ones come from the icon_drawings families, glyphs from
 * GlyphFont. Pictures made on the way are shared through QPixmapCache, so a cache key must hold
 * everything that changes the pixels.
 */
#include "velmora_foundation/ui/icons/icons.h"

#include "velmora_foundation/ui/icons/glyph_font.h"
#include "velmora_foundation/ui/icons/icon_drawings.h"

#include <QIconEngine>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmapCache>

#include <functional>

namespace velmora {

namespace {

constexpr qreal kIconsGrid = 24;
// The line of an outlined food glyph, as wide as the pen of the outlined icons.
constexpr qreal kGlyphOutline = 1.8;

// The square an icon fills in `rect`, centred.
QRectF squareIn(const QRect& rect)
{
    // A rect of 40 by 20 gives a square of 20 that starts 10 from its left edge, so the icon is
    // never stretched.
    const qreal side = qMin(rect.width(), rect.height());
    QRectF box{0, 0, side, side};
    box.moveCenter(QRectF{rect}.center());
    return box;
}

// Paints its icon at the size and pixel ratio asked for, in every mode and state.
class NamedIconEngine : public QIconEngine
{
public:
    NamedIconEngine(IconName name, QColor color, Qt::LayoutDirection direction)
        : m_name{name}, m_color{std::move(color)}, m_direction{direction}
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        Icons::paint(*painter, m_name, squareIn(rect), m_color, m_direction);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // A painter cannot open on a pixmap without width or height.
        if (size.isEmpty())
            return {};
        QPixmap picture{size};
        picture.fill(Qt::transparent);
        // At ratio 1.0 the width of `drawn` counts in the same pixels as `size`, which the
        // centring needs: in 32 by 20 the icon takes 20 and starts at x = 6.
        const QPixmap drawn = Icons::pixmap(m_name, m_color, qMin(size.width(), size.height()), 1.0, m_direction);
        QPainter painter{&picture};
        painter.drawPixmap((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2, drawn);
        return picture;
    }

    // QIcon clones its engine when a shared icon must be changed; the copy carries all that the
    // drawing depends on.
    QIconEngine* clone() const override { return new NamedIconEngine{m_name, m_color, m_direction}; }
    QString key() const override { return QStringLiteral("velmora-named"); }

private:
    IconName m_name;
    QColor m_color;
    Qt::LayoutDirection m_direction;
};

// Paints a food glyph the same way.
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(QString glyph, bool filled, QColor color)
        : m_glyph{std::move(glyph)}, m_filled{filled}, m_color{std::move(color)}
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        Icons::paintGlyph(*painter, m_glyph, m_filled, squareIn(rect), m_color);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (size.isEmpty())
            return {};
        QPixmap picture{size};
        picture.fill(Qt::transparent);
        QPainter painter{&picture};
        // Going through paint() gives a glyph the font lacks the same cloche here as on a painter.
        paint(&painter, QRect{QPoint{}, size}, mode, state);
        return picture;
    }

    QIconEngine* clone() const override { return new GlyphIconEngine{m_glyph, m_filled, m_color}; }
    QString key() const override { return QStringLiteral("velmora-glyph"); }

private:
    // Owned text, not a view: the engine outlives the call that named the glyph.
    QString m_glyph;
    bool m_filled;
    QColor m_color;
};

// The shape drawn on a transparent picture of `size` logical pixels, filled or outlined.
QImage glyphPicture(const QPainterPath& shape, bool filled, const QColor& color, int size, qreal ratio)
{
    // A size of 24 at ratio 1.5 gives 36 pixels. The outline and its mask both come from here, so
    // they match pixel for pixel when one cuts the other.
    const auto surface = [size, ratio] {
        const int pixels = qRound(size * ratio);
        QImage image{pixels, pixels, QImage::Format_ARGB32_Premultiplied};
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        return image;
    };
    // The painter closes when this returns, which frees the image for the next painter: only one
    // may be active on it at a time.
    const auto paint = [size](QImage& image, const std::function<void(QPainter&)>& draw) {
        QPainter painter{&image};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / kIconsGrid, size / kIconsGrid);
        draw(painter);
    };
    QImage picture = surface();
    if (filled) {
        paint(picture, [&](QPainter& painter) { painter.fillPath(shape, color); });
        return picture;
    }
    // The font has no outlined style: the half of a stroke along the shape's edge that falls
    // inside the shape is the line, as wide as the pen of the outlined icons, so the glyph keeps its
    // size. The shape, drawn on its own, cuts away the outer half.
    paint(picture, [&](QPainter& painter) {
        painter.strokePath(shape, QPen{color, 2 * kGlyphOutline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    });
    QImage inside = surface();
    // Only the opacity of this layer is used, so its colour does not matter.
    paint(inside, [&](QPainter& painter) { painter.fillPath(shape, Qt::black); });
    QPainter cut{&picture};
    // DestinationIn keeps the stroke only as far as `inside` is opaque: whole within the shape,
    // partly on its smoothed edge, not at all beyond.
    cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    cut.drawImage(QPointF{}, inside);
    return picture;
}

} // namespace

QIcon Icons::icon(IconName name, const QColor& color, Qt::LayoutDirection direction)
{
    // QIcon takes ownership of the engine. Nothing is drawn until the icon is asked for a picture.
    return QIcon{new NamedIconEngine{name, color, direction}};
}

QPixmap Icons::pixmap(IconName name, const QColor& color, int size, qreal devicePixelRatio,
                      Qt::LayoutDirection direction)
{
    // The key takes this flag, not the direction itself, so an icon that is not directional shares
    // one cached picture between both directions.
    const bool mirrored = direction == Qt::RightToLeft && isDirectional(name);
    // rgba() includes the alpha, so two opacities of one colour get separate pictures.
    const QString key = QStringLiteral("velmora-icon|%1|%2|%3|%4|%5")
                            .arg(int(name))
                            .arg(color.rgba())
                            .arg(size)
                            .arg(devicePixelRatio)
                            .arg(mirrored);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const int pixels = qRound(size * devicePixelRatio);
    // A style may ask for an icon of no size (a button whose icon size is zero): nothing to draw.
    if (pixels <= 0)
        return picture;
    picture = QPixmap{pixels, pixels};
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    {
        // The block closes the painter before the pixmap goes into the cache and back to the
        // caller.
        QPainter painter{&picture};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / kIconsGrid, size / kIconsGrid);
        if (mirrored) {
            // The shift and the flip together send x to 24 - x, so 4 becomes 20; the flip alone
            // would put the drawing left of the grid, out of the picture.
            painter.translate(kIconsGrid, 0);
            painter.scale(-1, 1);
        }
        draw(painter, name, color, size);
    }
    QPixmapCache::insert(key, picture);
    return picture;
}

void Icons::paint(QPainter& painter, IconName name, const QRectF& box, const QColor& color,
                  Qt::LayoutDirection direction)
{
    if (box.isEmpty())
        return;
    // Such an icon is made on a picture of its own, so that the mark cut out of it takes nothing
    // from what is already painted below.
    if (isCutOut(name)) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // Rounded up, so that the picture is scaled down and not up: a box of 18.4 asks for 19.
        const QPixmap picture = pixmap(name, color, qCeil(qMax(box.width(), box.height())), ratio, direction);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source rectangle counts in the pixmap's real pixels: a picture of 19 at ratio 2 is
        // taken whole as 38 by 38.
        painter.drawPixmap(box, picture, QRectF{QPointF{}, QSizeF{picture.size()}});
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // Each axis has its own scale, so a box that is not square stretches the icon; the icon engine
    // passes a square.
    painter.scale(box.width() / kIconsGrid, box.height() / kIconsGrid);
    if (direction == Qt::RightToLeft && isDirectional(name)) {
        painter.translate(kIconsGrid, 0);
        painter.scale(-1, 1);
    }
    draw(painter, name, color, qMin(box.width(), box.height()));
    painter.restore();
}

void Icons::paintGlyph(QPainter& painter, QStringView glyph, bool filled, const QRectF& box, const QColor& color)
{
    const std::optional<QPainterPath> shape = GlyphFont::shape(glyph);
    // The fallback may come before the check for an empty box, since paint() makes that check
    // itself.
    if (!shape) {
        paint(painter, IconName::cloche, box, color);
        return;
    }
    if (box.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int size = qCeil(qMax(box.width(), box.height()));
    // No direction in the key, for glyphs are not mirrored; `filled` must be there, or the two
    // styles would show each other's picture.
    const QString key =
        QStringLiteral("velmora-glyph|%1|%2|%3|%4|%5").arg(glyph).arg(filled).arg(color.rgba()).arg(size).arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap::fromImage(glyphPicture(*shape, filled, color, size, ratio));
        QPixmapCache::insert(key, picture);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(box, picture, QRectF{QPointF{}, QSizeF{picture.size()}});
    painter.restore();
}

QIcon Icons::glyphIcon(QStringView glyph, bool filled, const QColor& color)
{
    return QIcon{new GlyphIconEngine{glyph.toString(), filled, color}};
}

bool Icons::isDirectional(IconName name)
{
    // A new icon that points along the text must be added here, or right-to-left layouts show it
    // unmirrored.
    return name == IconName::chevron || name == IconName::forward || name == IconName::back || name == IconName::reply;
}

bool Icons::isCutOut(IconName name)
{
    // Names listed here reach the painter as a cached pixmap, not as direct strokes.
    return name == IconName::checkCircleFilled || name == IconName::warningFilled;
}

void Icons::draw(QPainter& painter, IconName name, const QColor& color, qreal side)
{
    // The painter may arrive with a brush of the caller's, which would fill shapes meant to stay
    // hollow.
    painter.setBrush(Qt::NoBrush);
    // The first family that holds the icon ends the search, so it is drawn once. The answer of the
    // last family is not read: a name that none holds goes unreported.
    if (icon_drawings::drawOutline(painter, name, color) || icon_drawings::drawOrder(painter, name, color))
        return;
    icon_drawings::drawSolid(painter, name, color, side);
}

} // namespace velmora
