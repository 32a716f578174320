#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace velmora {

// Line icons of the settings, location and offer screens, drawn with the painter so they take any
// colour and stay sharp at any scale. Each fills a square box the way a 24-pixel icon fills its
// 24 pixels.
class LineIcons
{
public:
    enum class Kind {
        place,      // a map pin
        store,      // a shop front with an awning
        star,       // a filled five-pointed star
        gift,       // a wrapped gift box
        tag,        // a price tag: an offer
        check,      // a check mark
        chevron,    // a chevron pointing to the end of a left-to-right line
        arrow,      // an arrow pointing to the end of a left-to-right line
        hourglass,  // waiting
        blocked,    // a crossed circle
        pause,      // two bars
        markRead,   // an open envelope with a check: a message that arrived
        swap,       // two opposed arrows
    };

    static void paint(QPainter& painter, const QRectF& box, Kind kind, const QColor& color);
    // The icon as a QIcon of `size` logical pixels; `mirrored` flips it for right-to-left lines.
    static QIcon icon(Kind kind, const QColor& color, int size = 24, bool mirrored = false);
};

} // namespace velmora
