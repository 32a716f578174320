#include "velmora_foundation/core/tasks/second_ticker.h"

#include "velmora_foundation/core/tasks/second_timer.h"

#include <QMetaMethod>
#include <QTimer>

namespace velmora {

SecondTicker::SecondTicker(const Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_timer(new QTimer(this))
{
    prepareOnTheSecond(*m_timer);
    connect(m_timer, &QTimer::timeout, this, &SecondTicker::tick);
}

bool SecondTicker::isRunning() const
{
    return m_timer->isActive();
}

int SecondTicker::nextTickInMs() const
{
    return m_timer->remainingTime();
}

void SecondTicker::tick()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&SecondTicker::ticked))) {
        // Nobody shows a time any more: the ticker sleeps until someone listens again.
        m_timer->stop();
        return;
    }
    emit ticked();
    schedule();
}

void SecondTicker::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&SecondTicker::ticked) && !m_timer->isActive())
        schedule();
}

void SecondTicker::schedule()
{
    // On the next second of the event loop's clock, with the polls and Qt's own timers.
    m_timer->start(static_cast<int>(1000 - loopClockMs() % 1000));
}

} // namespace velmora
