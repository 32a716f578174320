#pragma once

#include <QEvent>

class QWidget;

namespace velmora {

// A page whose tab was left a while ago rests: it stays, with everything the user sees and began
// there, and its parts let go of what they make again unseen when it is shown again (a picture
// decoded at its full size where the part keeps what it painted, tiles kept hidden for a scroll).
// A part that holds such things handles the event of `type()`; the others ignore it.
class PageRest
{
public:
    static QEvent::Type type();
    // Tells `page` and every widget in it that it rests, then lets go of the drawings and pictures
    // kept for every screen (each view holds its own copy of what it shows) and gives the memory
    // freed back to the system.
    static void tell(QWidget* page);
};

} // namespace velmora
