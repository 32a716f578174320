/*
 * Tries for a lock file in short rounds until it is taken, another error shows, or the wait runs
 * out. Between rounds it removes a lock that names no holder and is old enough.
 */
#include "velmora_foundation/core/platform/lock_file.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

// A lock file is made empty and then tells who holds it, a moment later.
constexpr qint64 kSilentLockMs = 1000;

bool isSilentAndOld(QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    const QFileInfo file(path);
    return file.exists() && file.lastModified().msecsTo(QDateTime::currentDateTime()) > kSilentLockMs;
}

} // namespace

std::unique_ptr<QLockFile> takeLockFile(const QString& path, std::chrono::milliseconds wait,
                                        QLockFile::LockError* error)
{
    const auto fail = [error](QLockFile::LockError why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QLockFile::PermissionError);
    auto lock = std::make_unique<QLockFile>(path);
    // Zero turns off QLockFile's own age limit, so a long-held lock does not count as stale.
    lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(wait);
    for (;;) {
        const qint64 left = deadline.remainingTime();
        // Rounds last at most 100 ms, so that the silent-lock check runs between them: a wait of
        // 250 ms gives about 100, 100 and 50. A wait of zero still gets one try.
        if (lock->tryLock(int(std::min<qint64>(left, 100))))
            return lock;
        if (lock->error() != QLockFile::LockFailedError)
            return fail(lock->error());
        if (isSilentAndOld(*lock, path)) {
            lock->removeStaleLockFile();
            continue;
        }
        if (deadline.hasExpired())
            return fail(QLockFile::LockFailedError);
    }
}

} // namespace velmora
