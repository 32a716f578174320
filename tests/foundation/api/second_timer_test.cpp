#include "tests/support/manual_clock.h"
#include "velmora_foundation/core/tasks/second_timer.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Where in its second of `clock` a shot due in `remainingMs` lands.
qint64 withinSecond(const Clock& clock, int remainingMs)
{
    const qint64 due = clock.nowMs() + remainingMs;
    return ((due % 1000) + 1000) % 1000;
}

} // namespace

class SecondTimerTest : public QObject
{
    Q_OBJECT

private slots:
    // Started anywhere in a second, and after the clock it follows moved, the next shot lands just
    // past a whole second of that clock, about one interval away.
    void shotsLandJustPastTheSecond_data()
    {
        QTest::addColumn<int>("startAtMs");
        QTest::addColumn<int>("movedByMs");
        QTest::newRow("early in the second") << 120 << 0;
        QTest::newRow("late in the second") << 880 << 0;
        QTest::newRow("clock moved forward") << 300 << 430;
        QTest::newRow("clock moved back") << 300 << -770;
    }
    void shotsLandJustPastTheSecond()
    {
        QFETCH(int, startAtMs);
        QFETCH(int, movedByMs);
        ManualClock clock;
        clock.advanceMs(startAtMs);
        SecondTimer timer(5s);
        timer.useClock(clock);
        timer.start();
        QVERIFY(qAbs(timer.remainingTime() - 5000) <= 500);
        clock.advanceMs(movedByMs);
        timer.realign();
        // Less the little real time the test took between arming and reading.
        QVERIFY2(qAbs(withinSecond(clock, timer.remainingTime()) - Clock::pastTheSecondMs) < 50,
                 qPrintable(QString::number(withinSecond(clock, timer.remainingTime()))));
    }

    // It keeps firing until stopped, and a listener that stops it keeps it stopped; an interval
    // under a second is kept as it is.
    void repeatsUntilStopped()
    {
        SecondTimer timer(20ms);
        QSignalSpy shots(&timer, &SecondTimer::timeout);
        timer.start();
        QTRY_VERIFY(shots.count() >= 3);
        connect(&timer, &SecondTimer::timeout, &timer, &SecondTimer::stop);
        const int before = static_cast<int>(shots.count());
        QTRY_COMPARE(shots.count(), before + 1);
        QVERIFY(!timer.isActive());
        QTest::qWait(80);
        QCOMPARE(shots.count(), before + 1);
    }
};

QTEST_GUILESS_MAIN(SecondTimerTest)
#include "second_timer_test.moc"
