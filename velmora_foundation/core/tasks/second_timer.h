#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace velmora {

// Periodic work lands on the whole seconds of the event loop's clock (the machine's steady clock,
// which Qt's timers run on), and its timers are coarse: Qt rounds a coarse timer due within a
// twentieth of its wait of a whole second onto that second exactly, and its own periodic timers
// (the clean-ups of its font and pixmap caches) onto whole seconds too. The screens' one-second
// tick, the polls and Qt's timers then fire together, and the idle program wakes once a second at
// most. What a screen shows still comes from its own clock (the server's); only the moment it is
// redrawn follows the event loop's seconds.
//
// Milliseconds of the event loop's clock.
qint64 loopClockMs();
// A wait of about `delay` from now that ends on the nearest whole second of the event loop's
// clock; a wait under a second is kept as it is. Give it to a coarse timer.
std::chrono::milliseconds onTheSecond(std::chrono::milliseconds delay);
// Makes `timer` single-shot and coarse, for waits from onTheSecond().
void prepareOnTheSecond(QTimer& timer);

// A repeating timer whose shots land on whole seconds of the event loop's clock (above). An
// interval under a second is kept as it is. A poll that feeds one screen alone is held while that
// screen is not shown (setWatched): started, it waits unarmed, and goes on once watched again.
class SecondTimer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SecondTimer)

public:
    explicit SecondTimer(std::chrono::milliseconds interval = std::chrono::seconds(1), QObject* parent = nullptr);

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    std::chrono::milliseconds interval() const { return m_interval; }

    // The first shot comes about one interval from now (once watched); a running timer starts over.
    void start();
    // The wait start() arms now: the interval, ending on the nearest second.
    std::chrono::milliseconds nextDelay() const { return onTheSecond(m_interval); }
    // Stopped until the next start(), watched or not.
    void stop();
    // Whether what the timer feeds is on screen; watched until told otherwise.
    void setWatched(bool watched);
    // Armed: started, not stopped since, and watched.
    bool isActive() const { return m_shot.isActive(); }
    // Milliseconds to the next shot; -1 when stopped.
    int remainingTime() const { return m_shot.remainingTime(); }

signals:
    void timeout();

private:
    void fire();

    std::chrono::milliseconds m_interval;
    QTimer m_shot;
    bool m_started{false};
    bool m_watched{true};
};

} // namespace velmora
