#pragma once

#include "velmora_foundation/core/tasks/clock.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace velmora {

// A repeating timer whose shots land just past a whole second of a clock, where the screens'
// one-second tick lands: polls started at different moments then wake the idle program together,
// once a second at most, instead of each at its own moment. An interval under a second is kept as
// it is. Use the clock the screens tick on (the server's), and realign() when that clock moves.
class SecondTimer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SecondTimer)

public:
    explicit SecondTimer(std::chrono::milliseconds interval = std::chrono::seconds(1), QObject* parent = nullptr);

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    std::chrono::milliseconds interval() const { return m_interval; }
    // The clock whose seconds the shots land on; it must outlive the timer.
    void useClock(const Clock& clock) { m_clock = &clock; }

    // The first shot comes about one interval from now; a running timer starts over.
    void start();
    // The wait start() arms now: the interval, ending just past the nearest second of the clock.
    std::chrono::milliseconds nextDelay() const { return m_clock->onTheSecond(m_interval); }
    void stop() { m_shot.stop(); }
    bool isActive() const { return m_shot.isActive(); }
    // Milliseconds to the next shot; -1 when stopped.
    int remainingTime() const { return m_shot.remainingTime(); }
    // The clock moved: the next shot lands on its seconds again.
    void realign();

signals:
    void timeout();

private:
    void fire();

    std::chrono::milliseconds m_interval;
    const Clock* m_clock{&Clock::system()};
    QTimer m_shot;
};

} // namespace velmora
