#include "velmora_foundation/core/tasks/second_timer.h"

namespace velmora {

qint64 loopClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::milliseconds onTheSecond(std::chrono::milliseconds delay)
{
    if (delay < std::chrono::seconds(1))
        return delay;
    const qint64 now = loopClockMs();
    const qint64 due = now + delay.count() + 500;
    // Timed from a millisecond read a little before the timer reads its own start, the shot is
    // due a fraction of a millisecond past the second: Qt rounds it back onto the second.
    return std::chrono::milliseconds(due - due % 1000 - now);
}

void prepareOnTheSecond(QTimer& timer)
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::CoarseTimer);
}

SecondTimer::SecondTimer(std::chrono::milliseconds interval, QObject* parent) : QObject(parent), m_interval(interval)
{
    prepareOnTheSecond(m_shot);
    connect(&m_shot, &QTimer::timeout, this, &SecondTimer::fire);
}

void SecondTimer::start()
{
    m_started = true;
    if (m_watched)
        m_shot.start(nextDelay());
}

void SecondTimer::stop()
{
    m_started = false;
    m_shot.stop();
}

void SecondTimer::setWatched(bool watched)
{
    if (watched == m_watched)
        return;
    m_watched = watched;
    if (!watched)
        m_shot.stop();
    else if (m_started)
        m_shot.start(nextDelay());
}

void SecondTimer::fire()
{
    // Armed again first: a listener that stops the timer keeps it stopped.
    start();
    emit timeout();
}

} // namespace velmora
