#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace velmora {

// The line icons of the order screens, drawn with the painter so they take any colour and stay
// sharp at any scale. Pixmaps are kept per icon, colour and size, so the 200 cards of a busy board
// share them.
class OrderIcons
{
public:
    enum class Kind {
        scooter,    // a delivery
        table,      // a table order
        bag,        // a pickup
        qrCode,     // ordered through a table's QR code
        clock,      // scheduled for later
        bolt,       // accepted automatically
        warning,    // late
        speakerOff, // mute
        motorbike,  // no driver
        refresh,    // search again
        printer,    // reprint
        removeCircle,
        person,
        badge,
    };

    static QPixmap pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio = 1.0);
    static QIcon icon(Kind kind, const QColor& color, int size = 24);
};

} // namespace velmora
