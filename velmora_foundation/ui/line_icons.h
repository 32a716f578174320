#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainterPath;

namespace velmora {

// Line icons of the history, alert settings, More, account, location and offer pages, drawn with the painter in a
// 24-unit box so they take any colour and stay sharp at any scale.
class LineIcons
{
public:
    enum class Kind {
        search,
        calendar,
        checkCircle, // completed
        blocked,     // a circle with a bar across: refused
        crossCircle, // cancelled
        speaker,
        note,          // a musical note
        report,        // a flag
        deleteForever, // a bin with a cross
        chevron,       // pointing to the end of the line (mirrored for right to left)
        warning,
        bell,
        history,
        language,
        logout,
        store,
        sms,
        place,     // a map pin
        placeOff,  // a map pin struck through: no place set
        printer,   // a receipt printer with its paper
        star,      // a filled five-pointed star
        gift,      // a wrapped gift box
        tag,       // a price tag: an offer
        check,     // a check mark
        arrow,     // pointing to the end of the line (mirrored for right to left)
        hourglass, // waiting
        pause,     // a circle with two bars
        markRead,  // an open envelope: a message that arrived
        swap,      // two opposed arrows
    };

    static QPixmap pixmap(Kind kind, const QColor& color, int size, bool rightToLeft = false);
    static QIcon icon(Kind kind, const QColor& color, int size = 24, bool rightToLeft = false);

    // The drawing of every line icon of the program: `stroke` drawn with the icons' round pen and
    // `fill` filled, both on the 24-unit grid, at `size` pixels (sharp on high-density screens).
    static QPixmap render(const QPainterPath& stroke, const QPainterPath& fill, const QColor& color, int size,
                          bool rightToLeft = false);
    // The same picture when enabled and disabled (a disabled control keeps its icon's colour).
    static QIcon iconOf(const QPixmap& pixmap);
};

} // namespace velmora
