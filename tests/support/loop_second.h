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
// at most to end on a whole second of the event loop's clock, or a shorter one kept as asked.
inline bool waitsForTheSecond(qint64 delayMs, qint64 askedMs)
{
    if (askedMs < 1000)
        return delayMs == askedMs;
    return std::abs(delayMs - askedMs) <= 500 && landsOnLoopSecond(delayMs);
}

} // namespace velmora::test
