#pragma once

#include <QColor>

namespace velmora {

// The caller's colours for the picker (its light or dark theme).
struct MapPickerColors
{
    QColor accent;        // pin, place icon, confirm button
    QColor onAccent;      // confirm text
    QColor mapBackground; // under the tiles
    QColor panel;         // address panel
    QColor surface;       // credit plate and my-location button
    QColor muted;         // labels, credit text, the empty-search text, the place icon before a pin is placed
    QColor error;         // the message line
};

} // namespace velmora
