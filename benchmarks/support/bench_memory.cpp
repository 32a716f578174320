/*
 * Reads memory figures from the kernel's status text for a process and from glibc's allocator
 * counters, and times the event loop while freed memory goes back.
 */
#include "benchmarks/support/bench_memory.h"

#include "benchmarks/support/bench_timing.h"
#include "velmora_foundation/core/platform/freed_memory.h"

#include <QCoreApplication>
#include <QFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora::bench {

double memoryMb(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line with "20480 kB" after its label is cut to that text, and its first word over 1024
        // gives 20 MB.
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

double ownMemoryMb(const QByteArray& field)
{
    return memoryMb(QCoreApplication::applicationPid(), field);
}

double heapInUseMb()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // Blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so large
    // allocations show only in the sum.
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return -1;
#endif
}

double turnsUntilGivenBack()
{
    return longestTurnUntil([] { return !FreedMemory::pending(); }, 10000);
}

} // namespace velmora::bench
