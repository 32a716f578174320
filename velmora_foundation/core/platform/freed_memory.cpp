#include "velmora_foundation/core/platform/freed_memory.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora {

namespace {

std::atomic<int> s_givenBack{0};
// The one give-back waiting for its moment, so that a burst of releases gives back once.
QTimer* s_pending = nullptr;
// Give-backs under way on a worker.
std::atomic<int> s_running{0};

void giveBackOnWorker()
{
    FreedMemory::giveBackNow();
    --s_running;
}

} // namespace

void FreedMemory::giveBackNow()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    ++s_givenBack;
}

void FreedMemory::giveBackSoon(qint64 bytes)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (bytes < worthBytes || !application)
        return;
    if (!s_pending) {
        // Owned by the application, so it ends with it.
        s_pending = new QTimer(application);
        s_pending->setSingleShot(true);
        s_pending->setInterval(delayMs);
        QObject::connect(s_pending, &QTimer::timeout, [] {
            ++s_running;
            QThreadPool::globalInstance()->start(&giveBackOnWorker);
        });
        QObject::connect(s_pending, &QObject::destroyed, [] { s_pending = nullptr; });
    }
    s_pending->start();
}

bool FreedMemory::pending()
{
    return (s_pending && s_pending->isActive()) || s_running > 0;
}

int FreedMemory::givenBack()
{
    return s_givenBack;
}

} // namespace velmora
