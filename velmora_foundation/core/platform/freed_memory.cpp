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

#if defined(__GLIBC__)
// The C library hands a thread's free memory at the end of its heap back only when it passes a
// threshold that grows to twice the largest block freed (a decoded picture, an answer), and its trim
// on request reaches the end of the main heap alone: every thread that once decoded pictures or read
// answers kept a megabyte or two that nothing used (a dozen of them after a visit of every tab). A
// fixed threshold has each heap give back what passes it as it is freed.
const bool s_heapEndsGivenBack = mallopt(M_TRIM_THRESHOLD, 128 * 1024) == 1;
#endif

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
