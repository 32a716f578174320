#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// Creates or replaces the file atomically: the bytes go to a temporary file beside it, are flushed
// and synced to disk, and only then take its name, so a reader sees the old file or the new one,
// never a torn mix; a failure leaves an existing file as it was. With `ownerOnly` (the program's own
// files) the folders above it are made when missing, and the file and its folder can be opened by
// their owner only; otherwise the folder (one the user chose) must exist. The file's error;
// NoError once it is on disk (OpenError when its folder cannot be made). This waits for the disk:
// only for the few writes that must be done before the program goes on.
QFileDevice::FileError writeFileNow(const QString& path, const QByteArray& bytes, bool ownerOnly = false);

// Whole-file reads and writes on a worker thread, so that the UI thread never waits for a disk.

// writeFileNow() on a worker. False on any failure.
QCoro::Task<bool> writeFileInBackground(QString path, QByteArray bytes, bool ownerOnly = false);

// The whole file, or none when it cannot be read.
QCoro::Task<std::optional<QByteArray>> readFileInBackground(QString path);

} // namespace velmora
