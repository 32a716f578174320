#pragma once

#include <QString>

namespace velmora {

// The tag of every line this feature writes to the log.
inline const QString kShellLogTag = QStringLiteral("[shell]");
// The heartbeat's lines keep a tag of their own, apart from the rest of the shell's.
inline const QString kHeartbeatLogTag = QStringLiteral("[heartbeat]");

} // namespace velmora
