#include "runner/command_line_args.h"

#include <QString>

namespace velmora {

QByteArrayList commandLineArgsUtf8(int argc, const char* const* argv)
{
    QByteArrayList arguments;
    if (!argv)
        return arguments;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes{argv[i] ? argv[i] : ""};
        // Invalid sequences decode to replacement characters and so never survive the round trip.
        const bool valid = QString::fromUtf8(bytes).toUtf8() == bytes;
        arguments.append(valid ? bytes : QByteArray());
    }
    return arguments;
}

} // namespace velmora
