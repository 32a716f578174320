#include "tests/support/async_test.h"
#include "velmora_foundation/core/tasks/run_on_own_thread.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <qcoro/qcorofuture.h>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

class RunOnOwnThreadTest : public QObject
{
    Q_OBJECT

private slots:
    // On a machine of one core (a shared pool of one thread), work that never returns gives none at
    // its limit, the window's timers run meanwhile, and neither later work of its own kind nor the
    // shared pool waits behind it.
    void blockedWorkEndsAtItsLimitAndHoldsNothingUp()
    {
        const int threads = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        auto gate = std::make_shared<QSemaphore>();
        const auto release = qScopeGuard([gate, threads] {
            gate->release();
            QThreadPool::globalInstance()->setMaxThreadCount(threads);
        });
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(5);

        QElapsedTimer clock;
        clock.start();
        auto blocked = start(runOnOwnThread(
            [gate] {
                gate->acquire();
                return 1;
            },
            1000ms));
        auto later = start(runOnOwnThread([] { return 2; }, 5000ms));
        QTRY_VERIFY_WITH_TIMEOUT(later->done, 3000);
        QCOMPARE(later->value, std::optional<std::optional<int>>(2));
        auto pooled = start(awaitFuture(runInBackground([] { return 3; })));
        QTRY_VERIFY_WITH_TIMEOUT(pooled->done, 3000);
        QCOMPARE(pooled->value, std::optional<int>(3));
        QVERIFY(!blocked->done);

        QTRY_VERIFY_WITH_TIMEOUT(blocked->done, 3000);
        // A coarse timer may fire a little early.
        QVERIFY(clock.elapsed() >= 900);
        QCOMPARE(blocked->value, std::optional<std::optional<int>>(std::optional<int>()));
        QVERIFY(ticks >= 3);
    }

private:
    static QCoro::Task<int> awaitFuture(QFuture<int> future) { co_return co_await future; }
};

QTEST_MAIN(RunOnOwnThreadTest)
#include "run_on_own_thread_test.moc"
