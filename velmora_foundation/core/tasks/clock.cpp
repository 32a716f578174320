/*
 * Reads the machine's time in UTC and turns the gap to a deadline into a countdown figure.
 */
#include "velmora_foundation/core/tasks/clock.h"

#include <algorithm>
#include <limits>

namespace velmora {

namespace {
class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};
} // namespace

const Clock& Clock::system()
{
    static const SystemClock clock;
    return clock;
}

int secondsLeft(const QDateTime& deadline, const QDateTime& now)
{
    const qint64 ms = now.msecsTo(deadline);
    if (ms <= 0)
        return 0;
    // Adding 999 before the integer division rounds up: 1001 ms gives 2000 / 1000 = 2. The cap
    // comes before the cast, so a far deadline shows the largest int instead of wrapping.
    return static_cast<int>(std::min<qint64>((ms + 999) / 1000, std::numeric_limits<int>::max()));
}

} // namespace velmora
