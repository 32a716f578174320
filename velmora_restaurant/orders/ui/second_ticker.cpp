#include "velmora_restaurant/orders/ui/second_ticker.h"

#include "velmora_foundation/core/tasks/clock.h"

#include <QMetaMethod>
#include <QTimer>

namespace velmora {

SecondTicker::SecondTicker(const Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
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
    const qint64 intoSecond = ((m_clock.nowMs() % 1000) + 1000) % 1000;
    // Just past the second, so that the clock read at the tick shows the new second.
    m_timer->start(static_cast<int>(1000 - intoSecond + Clock::pastTheSecondMs));
}

} // namespace velmora
