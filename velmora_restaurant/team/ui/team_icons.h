#pragma once

#include <QColor>
#include <QIcon>

namespace velmora {

// The few marks of the team's screens that the program's icon set does not draw.
enum class TeamIcon {
    eye,       // show the code
    eyeOff,    // hide the code
    backspace, // a key with a cross: delete the last digit
    reply,     // an arrow turning back: answer a review
};

// Drawn in `color` at every size it is shown; the reply arrow points to the start of the line
// (mirrored right to left).
QIcon teamIcon(TeamIcon icon, const QColor& color, Qt::LayoutDirection direction = Qt::LeftToRight);

} // namespace velmora
