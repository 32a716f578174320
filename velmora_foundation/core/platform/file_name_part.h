#pragma once

#include <QString>

namespace velmora {

// The part of a proposed file name that comes from the platform (an id, a code), reduced to ASCII
// letters, digits, "-" and "_": no folder, quote, dot or control character can reach the save
// dialog through it. Empty when nothing is left.
QString fileNamePart(const QString& text);

} // namespace velmora
