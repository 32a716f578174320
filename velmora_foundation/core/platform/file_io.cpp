#include "velmora_foundation/core/platform/file_io.h"

#include "velmora_foundation/core/tasks/run_in_background.h"

#include <QFile>
#include <QSaveFile>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace {

bool writeNow(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false; // the temporary copy is discarded; the old file stays
    return file.commit();
}

std::optional<QByteArray> readNow(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

QCoro::Task<bool> writeFileInBackground(QString path, QByteArray bytes)
{
    QFuture<bool> written = runInBackground([path, bytes]() { return writeNow(path, bytes); });
    co_return co_await written;
}

QCoro::Task<std::optional<QByteArray>> readFileInBackground(QString path)
{
    QFuture<std::optional<QByteArray>> read = runInBackground([path]() { return readNow(path); });
    co_return co_await read;
}

} // namespace velmora
