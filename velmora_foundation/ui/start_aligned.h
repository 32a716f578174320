#pragma once

#include <QString>

class QLabel;

namespace velmora {

// Puts a label's text at the start of the line of the interface language, whatever the script of
// the text: a Latin material name, or a menu category heading, stays on the right in Arabic.
void alignToStart(QLabel* label, const QString& language);

} // namespace velmora
