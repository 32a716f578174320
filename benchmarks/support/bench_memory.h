#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace velmora::bench {

// A memory figure of a process from /proc/<pid>/status, in MB: "VmRSS:" what it holds now,
// "VmHWM:" its peak. -1 when the process or the field is not there.
double memoryMb(qint64 pid, const QByteArray& field = "VmRSS:");
// The same of this process.
double ownMemoryMb(const QByteArray& field = "VmRSS:");

} // namespace velmora::bench
