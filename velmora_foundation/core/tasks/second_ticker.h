#pragma once

#include <QObject>

class QTimer;

namespace velmora {

class Clock;

// One tick a second for every countdown and preparation timer of a screen, which show the time of
// `clock`: they change together, on the seconds of the event loop's clock where the polls land
// (SecondTimer), and the program wakes once a second however many there are. It runs only while
// something listens to ticked(). Tests step it with tick() after moving the clock.
class SecondTicker : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SecondTicker)

public:
    // `clock` must outlive the ticker.
    explicit SecondTicker(const Clock& clock, QObject* parent = nullptr);

    const Clock& clock() const { return m_clock; }
    bool isRunning() const;
    // How long until the next tick, in milliseconds (-1 when not running).
    int nextTickInMs() const;
    // Ticks now (the views read the clock again) and aims the next tick at the next second.
    void tick();

signals:
    void ticked();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void schedule();

    const Clock& m_clock;
    QTimer* m_timer;
};

} // namespace velmora
