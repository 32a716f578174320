#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace velmora::test {

// How often a wait looks again at a fact that no event of this thread announces (work of another
// thread setting a flag, a file written): the most such a wait lags behind it.
inline constexpr int kFactPollMs = 2;

// Runs the event loop until `fact` holds or `timeoutMs` has passed; whether it holds. Unlike Qt
// Test's own waits, which sleep 10 ms between turns of the loop (and QTRY_ 50 ms between looks),
// this one sleeps only inside the event loop: an answer from the network or a queued call wakes it
// at once, and the fact is looked at after every turn. A test then costs what it does, not the
// sleeps between its steps.
template <class Fact> [[nodiscard]] bool waitForFact(Fact fact, int timeoutMs = 5000)
{
    if (fact())
        return true;
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.start(kFactPollMs);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Objects deleted later from outside any event loop go here, as in Qt Test's waits.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (fact())
            return true;
    } while (!deadline.hasExpired());
    return fact();
}

} // namespace velmora::test
