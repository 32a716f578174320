#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>
#include <memory>

namespace velmora {

// Takes the lock file `path` (made with its folder when missing), waiting at most `wait` for its
// holder; none when it stays held, or cannot be made. A lock whose holder has died is taken over,
// also one that died while writing who it was (its file then says nothing, and is taken over once
// it is a second old). Age alone never frees a lock: the holder may hold it all day. `error`, when
// given, says why none was taken (a folder that cannot be made is a PermissionError).
std::unique_ptr<QLockFile> takeLockFile(const QString& path, std::chrono::milliseconds wait,
                                        QLockFile::LockError* error = nullptr);

} // namespace velmora
