// Compiled into every test program. Work that a test leaves queued when it returns (a waiter of a
// shared operation, a reply's waiter resumed from the event loop) would otherwise never run, and
// LeakSanitizer would report its coroutine frames. Before the application goes, the queued events
// are delivered, so that such waiters see their owners gone and end.
#include <QCoreApplication>

namespace {

void settleQueuedWork()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

const bool registered = [] {
    qAddPostRoutine(settleQueuedWork);
    return true;
}();

} // namespace
