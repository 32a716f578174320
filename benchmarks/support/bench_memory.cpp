#include "benchmarks/support/bench_memory.h"

#include <QCoreApplication>
#include <QFile>

namespace velmora::bench {

double memoryMb(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

double ownMemoryMb(const QByteArray& field)
{
    return memoryMb(QCoreApplication::applicationPid(), field);
}

} // namespace velmora::bench
