#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace velmora::bench {

// A memory figure of a process from /proc/<pid>/status, in MB: "VmRSS:" what it holds now,
// "VmHWM:" its peak. -1 when the process or the field is not there.
double memoryMb(qint64 pid, const QByteArray& field = "VmRSS:");
// The same of this process.
double ownMemoryMb(const QByteArray& field = "VmRSS:");
// What this process's allocator hands out now, in MB (glibc's mallinfo2: what is in use, not what
// it keeps freed); -1 elsewhere.
double heapInUseMb();
// Turns the event loop until the memory freed has been given back to the system, when the program
// asked for it (FreedMemory), and nothing more waits; gives the longest turn in milliseconds, or -1
// when 10 s passed first.
double turnsUntilGivenBack();

} // namespace velmora::bench
