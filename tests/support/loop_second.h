#pragma once

#include "velmora_foundation/core/tasks/second_timer.h"

#include <cstdlib>

namespace velmora::test {

// Whether a shot due in `remainingMs` from now lands on a whole second of the event loop's clock,
// give or take the little real time the test took since it was armed.
inline bool landsOnLoopSecond(qint64 remainingMs)
{
    const qint64 intoSecond = (loopClockMs() + remainingMs) % 1000;
    return intoSecond <= 25 || intoSecond >= 975;
}

// Whether `delayMs` is the wait asked for (`askedMs`, of a second or more) moved by half a second
// at most to end on a whole second of the event loop's clock, or a shorter one kept as asked. Qt
// keeps a coarse timer of 20 s or more in whole seconds, and one armed at the half second may land
// a second later than aimed: still on a whole second.
inline bool waitsForTheSecond(qint64 delayMs, qint64 askedMs)
{
    if (askedMs < 1000)
        return delayMs == askedMs;
    const qint64 slack = askedMs >= 20000 ? 1500 : 500;
    return std::abs(delayMs - askedMs) <= slack && landsOnLoopSecond(delayMs);
}

} // namespace velmora::test
