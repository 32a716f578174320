#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// Whole-file reads and writes on a worker thread, so that the UI thread never waits for a disk.

// Creates or replaces the file and flushes it to disk; a failure leaves an existing file as it
// was. False on any failure.
QCoro::Task<bool> writeFileInBackground(QString path, QByteArray bytes);

// The whole file, or none when it cannot be read.
QCoro::Task<std::optional<QByteArray>> readFileInBackground(QString path);

} // namespace velmora
