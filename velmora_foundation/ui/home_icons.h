#pragma once

#include <QColor>
#include <QPixmap>

namespace velmora {

// The few line icons of the home's banners and navigation, drawn with the painter so they take
// any colour.
class HomeIcons
{
public:
    enum class Kind {
        bell,   // new orders ringing
        info,   // an order event
        update, // a newer version
        play,   // test the sound
    };

    static QPixmap pixmap(Kind kind, const QColor& color, int size);
};

} // namespace velmora
