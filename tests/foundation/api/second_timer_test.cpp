#include "tests/support/drain_events.h"
#include "tests/support/loop_second.h"
#include "velmora_foundation/core/tasks/second_timer.h"

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

class SecondTimerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt's own periodic timers run from the program's start (its font cache's clean-up: coarse,
    // every ten seconds); this one stands for them, and its ten seconds run meanwhile the other tests.
    void initTestCase()
    {
        m_qts.setTimerType(Qt::CoarseTimer);
        m_qts.start(10000);
    }

    // Started anywhere in a second, the next shot lands on a whole second of the event loop's
    // clock, about one interval away.
    void shotsLandOnTheSecond_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("a second") << 1000;
        QTest::newRow("seconds") << 5000;
        QTest::newRow("a minute") << 60000;
    }
    void shotsLandOnTheSecond()
    {
        QFETCH(int, intervalMs);
        SecondTimer timer(std::chrono::milliseconds{intervalMs});
        for (int i = 0; i < 3; ++i) {
            timer.start();
            QVERIFY2(waitsForTheSecond(timer.remainingTime(), intervalMs),
                     qPrintable(QString::number(timer.remainingTime())));
            QTest::qWait(330);
        }
    }

    // Qt rounds its own periodic timers (its font cache's clean-up: coarse, every ten seconds) onto
    // whole seconds; the shots fire in the same wake-up of the event loop as theirs, not in one of
    // their own.
    void firesInTheWakeUpOfQtsOwnTimers()
    {
        quint64 wakes = 0;
        QObject context;
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &context,
                [&wakes] { ++wakes; });
        QTest::qWait(410);
        SecondTimer timer(1s);
        QList<quint64> shots;
        connect(&timer, &SecondTimer::timeout, &context, [&] { shots.append(wakes); });
        timer.start();
        quint64 qtsWake = 0;
        connect(&m_qts, &QTimer::timeout, &context, [&] { qtsWake = wakes; });
        QTRY_VERIFY_WITH_TIMEOUT(qtsWake > 0, 12000);
        QTRY_VERIFY(!shots.isEmpty() && shots.last() > qtsWake);
        QVERIFY2(shots.contains(qtsWake), qPrintable(QString::number(qtsWake)));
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
        drainPostedEvents(); // a shot already on its way would land here
        QCOMPARE(shots.count(), before + 1);
    }

    // Unwatched, a started timer waits unarmed and goes on once watched again; stopped, no
    // watching starts it.
    void waitsWhileUnwatched()
    {
        SecondTimer timer(20ms);
        QSignalSpy shots(&timer, &SecondTimer::timeout);
        timer.setWatched(false);
        timer.start();
        QVERIFY(!timer.isActive());
        timer.setWatched(true);
        QVERIFY(timer.isActive());
        QTRY_VERIFY(shots.count() >= 1);
        timer.setWatched(false);
        QVERIFY(!timer.isActive());
        timer.stop();
        timer.setWatched(true);
        QVERIFY(!timer.isActive());
    }

private:
    QTimer m_qts;
};

QTEST_GUILESS_MAIN(SecondTimerTest)
#include "second_timer_test.moc"
