#pragma once

#include <QByteArrayList>

namespace velmora {

// The program's arguments after the program path, as UTF-8 texts, in order. Works on the raw argv,
// before Qt sees it. An argument that is not valid UTF-8 becomes an empty text at its position, so
// the others keep their places.
QByteArrayList commandLineArgsUtf8(int argc, const char* const* argv);

} // namespace velmora
