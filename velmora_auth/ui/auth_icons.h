#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace velmora {

// The line icons of the verification and phone screens, drawn with the painter so they take any
// colour and stay sharp at any scale. Each is drawn in a 24-unit box.
class AuthIcons
{
public:
    // A speech bubble with three dots: a text message.
    static QIcon sms(const QColor& color);
    // A round speech bubble: a chat application.
    static QIcon chat(const QColor& color);
    // A handset: a phone number.
    static QIcon phone(const QColor& color);
    // An arrow pointing back (to the left; mirrored by the caller in right-to-left layouts).
    static QIcon back(const QColor& color, bool rightToLeft);
    // A filled circle with a check mark cut out of it, `size` logical pixels wide.
    static QPixmap checkCircle(const QColor& color, int size, qreal devicePixelRatio);
};

} // namespace velmora
