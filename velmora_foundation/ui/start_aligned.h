#pragma once

#include <QString>
#include <Qt>

class QLabel;

namespace velmora {

// Puts a label's text at the start of the line of the interface language, whatever the script of
// the text: a Latin material name, or a menu category heading, stays on the right in Arabic.
void alignToStart(QLabel* label, const QString& language);
// The same for a screen laid out in `direction`.
void alignToStart(QLabel* label, Qt::LayoutDirection direction);

// The same rule taken from the label's own direction and kept as it changes: the text stays on the
// reading side of the screen whatever its own direction (a French item name, a count or a date alone
// on an Arabic screen start at the right as the Arabic texts do); a label aligned to its end keeps
// to the end, a centred one is left as it is. For a label built before it knows its screen.
void alignToReadingSide(QLabel* label);

} // namespace velmora
