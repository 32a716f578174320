/*
 * Reads and writes whole files: plain functions do the work, and coroutine wrappers run them on a
 * worker. The wrappers copy the path and bytes into the job, so it does not depend on the caller's
 * objects.
 */
#include "velmora_foundation/core/platform/file_io.h"

#include "velmora_foundation/core/tasks/run_in_background.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace {

std::optional<QByteArray> readNow(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() cannot report an error itself, so a read that broke off gives none here instead of
    // a shortened file. An empty file gives an empty array, not none.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QFileDevice::FileError writeFileNow(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    if (ownerOnly) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return QFileDevice::OpenError;
        // A folder needs the execute right to be entered, so it gets one more than the file.
        QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
    }
    QSaveFile file(path);
    // Left uncommitted, the temporary file goes and the old one stays as it was. commit() syncs the
    // temporary file to disk before it takes the final name.
    if (file.open(QIODevice::WriteOnly) && (!ownerOnly || file.setPermissions(kOwnerOnly)) &&
        file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return QFileDevice::NoError;
    // A failure that left no error code would otherwise be returned as NoError and read as
    // success.
    return file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error();
}

QCoro::Task<bool> writeFileInBackground(QString path, QByteArray bytes, bool ownerOnly)
{
    QFuture<bool> written = runInBackground(
        [path, bytes, ownerOnly]() { return writeFileNow(path, bytes, ownerOnly) == QFileDevice::NoError; });
    co_return co_await written;
}

QCoro::Task<std::optional<QByteArray>> readFileInBackground(QString path)
{
    QFuture<std::optional<QByteArray>> read = runInBackground([path]() { return readNow(path); });
    co_return co_await read;
}

} // namespace velmora
