#pragma once

#include <QDateTime>

#include <chrono>

namespace velmora {

// The source of the current time. Controllers read time only through a Clock so that tests can
// move it by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }

    // Periodic work lands just past a whole second of the clock, where the screens' one-second tick
    // lands: timers started at different moments then fire in one wake-up of the program.
    static constexpr qint64 pastTheSecondMs = 5;
    // A wait of about `delay` from now that ends just past the nearest whole second; a wait under a
    // second is kept as it is.
    std::chrono::milliseconds onTheSecond(std::chrono::milliseconds delay) const;

    // The machine's clock.
    static const Clock& system();
};

} // namespace velmora
