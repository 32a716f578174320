#pragma once

#include <QString>

namespace velmora {

// The longest label part of a table's QR file name, in UTF-16 units.
inline constexpr qsizetype kQrFileLabelMax = 64;

// The file name offered when saving a table's QR code: "table-" + label + "-qr.png", the label made
// safe as one file name on every system: path separators, control characters and the characters
// Windows refuses become "_", dots, blanks and "_" are trimmed from both ends, and the label is cut
// to kQrFileLabelMax. A label with nothing left gives "table-qr.png".
QString tableQrFileName(const QString& label);

} // namespace velmora
