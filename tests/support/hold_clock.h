#pragma once

#include "tests/support/manual_clock.h"
#include "velmora_foundation/ui/board_hold.h"

namespace velmora::test {

// While it lives, every board's hold goes by its clock: the hand rests only when the test moves
// the clock on, however long the test takes.
class HoldClock final
{
public:
    HoldClock() { BoardHold::setClock(&m_clock); }
    ~HoldClock() { BoardHold::setClock(nullptr); }
    HoldClock(const HoldClock&) = delete;
    HoldClock& operator=(const HoldClock&) = delete;

    void advanceMs(qint64 ms) { m_clock.advanceMs(ms); }
    // Moves on past the time a hold outlasts the hand.
    void letTheHandRest() { advanceMs(BoardHold::handRests.count() + 1); }
    // Moves on past the time what showed takes no press.
    void letItSettle() { advanceMs(BoardHold::settling.count() + 1); }

private:
    ManualClock m_clock;
};

} // namespace velmora::test
