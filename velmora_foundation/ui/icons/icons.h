#pragma once

#include "velmora_foundation/ui/icons/icon_name.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QStringView>

class QPainter;

namespace velmora {

// The one way to show an icon of the program: by name, in a colour, as an icon for a button or an
// action, as a picture of a size, or painted into a box. Directional icons are mirrored when
// `direction` is right to left; the others ignore it.
class Icons
{
public:
    Icons() = delete;

    // Drawn afresh at whatever size and pixel ratio it is shown at, so it stays sharp; it keeps its
    // colour on a disabled control, which shows its state by its own colours.
    static QIcon icon(IconName name, const QColor& color, Qt::LayoutDirection direction = Qt::LeftToRight);
    // `size` logical pixels square at `devicePixelRatio`. Pictures are kept once drawn, so the many
    // cards of a busy board share them.
    static QPixmap pixmap(IconName name, const QColor& color, int size, qreal devicePixelRatio = 1.0,
                          Qt::LayoutDirection direction = Qt::LeftToRight);
    // Fills `box` the way a 24-pixel icon fills its 24 pixels.
    static void paint(QPainter& painter, IconName name, const QRectF& box, const QColor& color,
                      Qt::LayoutDirection direction = Qt::LeftToRight);

    // A food glyph of the Material Icons font by its name (the menu's item types), filled or
    // outlined, filling `box` the way a 24-pixel icon fills its 24 pixels; the cloche where the
    // font or the glyph is missing.
    static void paintGlyph(QPainter& painter, QStringView glyph, bool filled, const QRectF& box, const QColor& color);
    // The same glyph as an icon for a button or an action, drawn afresh at the size it is shown at
    // and keeping its colour on a disabled control, as icon() does.
    static QIcon glyphIcon(QStringView glyph, bool filled, const QColor& color);

private:
    // Icons that point along the line (chevron, back, forward, reply) and are mirrored right to left.
    static bool isDirectional(IconName name);
    // Icons whose marks are cut out of their fill need a transparent surface of their own.
    static bool isCutOut(IconName name);
    // Draws on the 24-unit grid already set up on `painter`; `side` is the size shown in pixels.
    static void draw(QPainter& painter, IconName name, const QColor& color, qreal side);
};

} // namespace velmora
