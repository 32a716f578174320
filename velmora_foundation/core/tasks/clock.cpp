#include "velmora_foundation/core/tasks/clock.h"

namespace velmora {

namespace {
class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};
} // namespace

std::chrono::milliseconds Clock::onTheSecond(std::chrono::milliseconds delay) const
{
    if (delay < std::chrono::seconds(1))
        return delay;
    const qint64 now = nowMs();
    const qint64 due = now + delay.count() + 500;
    const qint64 second = due - ((due % 1000) + 1000) % 1000;
    return std::chrono::milliseconds(second + pastTheSecondMs - now);
}

const Clock& Clock::system()
{
    static const SystemClock clock;
    return clock;
}

} // namespace velmora
