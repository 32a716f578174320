#pragma once

#include "tests/support/drain_events.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace velmora::test {

// Lets every timer due within `span` from now fire, and what each posted run: a precise timer of
// that span started now fires after all of them, since the event loop fires due timers in the
// order of their deadlines. A check that a stopped poll or beat sends nothing more waits for this
// instead of a fixed time, which a busy machine can spend without firing a timer at all. Qt may
// fire a coarse timer (the default) up to 5 % of its interval late: give at least twice the
// longest period that must not fire. False when the timer did not fire in time.
[[nodiscard]] inline bool letDueTimersFire(std::chrono::milliseconds span)
{
    bool fired = false;
    QTimer last;
    last.setTimerType(Qt::PreciseTimer);
    last.setSingleShot(true);
    QObject::connect(&last, &QTimer::timeout, &last, [&fired] { fired = true; });
    last.start(span);
    const int bound = int(std::max<qint64>(10000, span.count() * 10));
    const bool done = QTest::qWaitFor([&fired] { return fired; }, bound);
    drainPostedEvents();
    return done;
}

} // namespace velmora::test
