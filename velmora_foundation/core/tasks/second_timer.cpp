#include "velmora_foundation/core/tasks/second_timer.h"

namespace velmora {

SecondTimer::SecondTimer(std::chrono::milliseconds interval, QObject* parent) : QObject(parent), m_interval(interval)
{
    m_shot.setSingleShot(true);
    // Precise: a coarse timer may move a shot by up to 5 % of its interval, off the second.
    m_shot.setTimerType(Qt::PreciseTimer);
    connect(&m_shot, &QTimer::timeout, this, &SecondTimer::fire);
}

void SecondTimer::start()
{
    m_shot.start(nextDelay());
}

void SecondTimer::realign()
{
    if (m_shot.isActive())
        m_shot.start(m_clock->onTheSecond(std::chrono::milliseconds(m_shot.remainingTime())));
}

void SecondTimer::fire()
{
    // Armed again first: a listener that stops the timer keeps it stopped.
    start();
    emit timeout();
}

} // namespace velmora
