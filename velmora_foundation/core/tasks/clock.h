#pragma once

#include <QDateTime>

namespace velmora {

// The source of the current time. Controllers read time only through a Clock so that tests can
// move it by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }

    // The machine's clock.
    static const Clock& system();
};

// Whole seconds from `now` to `deadline`, rounded up, as a countdown shows them; 0 once the deadline
// is reached.
int secondsLeft(const QDateTime& deadline, const QDateTime& now);

} // namespace velmora
