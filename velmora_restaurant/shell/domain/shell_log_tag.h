#pragma once

#include <QString>

namespace velmora {

// The tag of every line this feature writes to the log.
inline const QString kShellLogTag = QStringLiteral("[shell]");

} // namespace velmora
