/*
 * Tests the marker check behind isWindowsApp, the delayed return of freed memory, the plug-in
 * lookup and the one-shot Completion that turns a callback into something a coroutine can await.
 * The first three work on state shared by the whole process, so the marker and the registry are
 * set for one scope only, and the give-back counter is compared with its value at the start of the
 * test. The completion tests all go through awaitCompletion, which hands the resolver to a lambda
 * that answers at once, answers later or lets it go unanswered.
 */
#include "plugins/file_selector_service.h"
#include "plugins/url_launcher_service.h"
#include "tests/foundation/platform/scoped_env.h"
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/test_registry.h"
#include "velmora_foundation/core/platform/freed_memory.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/platform/plugins.h"
#include "velmora_foundation/core/tasks/completion.h"

#include <QtTest>

#include <functional>

using namespace velmora;
using velmora::test::ScopedEnv;

namespace {

class NullLauncher final : public UrlLauncherService
{
public:
    bool launch(const QUrl&) override { return false; }
};

// Hands the completion's resolver to `deliver`, then awaits the outcome.
QCoro::Task<std::optional<int>> awaitCompletion(std::function<void(Completion<int>::Resolver)> deliver)
{
    // The completion lives in the coroutine's frame, so it stays alive while the caller waits.
    // `deliver` runs before wait(), so an answer given inside that call has to be held until
    // somebody awaits it.
    Completion<int> completion;
    deliver(completion.resolver());
    auto waiting = completion.wait();
    co_return co_await std::move(waiting);
}

} // namespace

class PlatformBasicsTest : public QObject
{
    Q_OBJECT

private slots:
    void isWindowsAppFollowsTheMarker_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("marker");
        QTest::addColumn<bool>("expected");
        // Presence alone decides: a marker that is empty or "0" still expects false. The last row
        // passes an empty optional, for which ScopedEnv removes the variable.
        QTest::newRow("marker set") << std::optional<QByteArray>("1") << false;
        QTest::newRow("marker empty") << std::optional<QByteArray>("") << false;
        QTest::newRow("marker zero") << std::optional<QByteArray>("0") << false;
        QTest::newRow("no marker") << std::optional<QByteArray>() << true;
    }
    void isWindowsAppFollowsTheMarker()
    {
        QFETCH(std::optional<QByteArray>, marker);
        QFETCH(bool, expected);
        ScopedEnv env("VELMORA_TEST_RUN", marker);
        QCOMPARE(isWindowsApp(), expected);
    }

    // Freed memory goes back to the system once after a burst of large releases, a moment after the
    // last, and never for a small one.
    void freedMemoryIsGivenBackOnceAfterLargeReleases()
    {
        // A give-back still pending from earlier work would raise the counter during the test, so
        // it has to finish before the count is read.
        QTRY_VERIFY(!FreedMemory::pending());
        const int before = FreedMemory::givenBack();
        FreedMemory::giveBackSoon(FreedMemory::worthBytes - 1);
        QVERIFY(!FreedMemory::pending());
        // Three requests in one burst share one give-back: the counter must end at before + 1, not
        // before + 3.
        for (int i = 0; i < 3; ++i)
            FreedMemory::giveBackSoon(FreedMemory::worthBytes);
        QVERIFY(FreedMemory::pending());
        QTRY_COMPARE(FreedMemory::givenBack(), before + 1);
        QVERIFY(!FreedMemory::pending());
        // A later one is not lost either.
        FreedMemory::giveBackSoon(FreedMemory::worthBytes);
        QTRY_COMPARE(FreedMemory::givenBack(), before + 2);
    }

    void pluginsAreNullWithoutRegistryOrRegistration()
    {
        QVERIFY(!Plugins::registry());
        QVERIFY(!Plugins::urlLauncher());
        QVERIFY(!Plugins::fileSelector());
        {
            test::TestRegistry registry;
            QCOMPARE(Plugins::registry(), &registry);
            // Ownership moves into the registry; the returned pointer is kept to check that the
            // lookup gives back this very object.
            auto* launcher = registry.registerService(std::make_unique<NullLauncher>());
            QCOMPARE(Plugins::urlLauncher(), launcher);
            QVERIFY(!Plugins::fileSelector());
            QVERIFY(!Plugins::secureStorage());
            QVERIFY(!Plugins::audioPlayback());
            QVERIFY(!Plugins::cloudCore());
            QCOMPARE(registry.pluginNames(), QStringList{UrlLauncherService::pluginName});
        }
        // A registry that is gone is never handed out.
        QVERIFY(!Plugins::registry());
        QVERIFY(!Plugins::urlLauncher());
    }

    void completionDeliversTheFirstAnswer_data()
    {
        QTest::addColumn<bool>("later");
        QTest::newRow("answered at once") << false;
        QTest::newRow("answered from the event loop") << true;
    }
    void completionDeliversTheFirstAnswer()
    {
        QFETCH(bool, later);
        auto deliver = [later](Completion<int>::Resolver resolve) {
            if (!later) {
                resolve(7);
                resolve(8);
                return;
            }
            // The timer's lambda holds its own copy of the resolver, which outlives this call.
            // Both answers come in the same callback, so the second meets a completion that is
            // already answered.
            QTimer::singleShot(5, QCoreApplication::instance(), [resolve] {
                resolve(7);
                resolve(8);
            });
        };
        auto outcome = test::start(awaitCompletion(deliver));
        VM_AWAIT(outcome);
        // The outer optional is the task's result, the inner one the completion's answer. The
        // first answer, 7, must win over 8.
        QCOMPARE(outcome->value, std::optional<std::optional<int>>(7));
    }

    void completionEndsWithNoneWhenTheResolverIsDropped()
    {
        // A plug-in that forgets the request (drops its callback later, unanswered) must not leave
        // the waiter hanging.
        auto kept = std::make_shared<std::optional<Completion<int>::Resolver>>();
        // The resolver is moved all the way, so `kept` holds the one live resolver and the reset
        // below drops it. The shared pointer lets the copies of this lambda inside std::function
        // and the test reach the same slot.
        auto deliver = [kept](Completion<int>::Resolver resolve) { kept->emplace(std::move(resolve)); };
        auto outcome = test::start(awaitCompletion(deliver));
        // The waiter does not finish by itself while the request is kept: its end would come
        // with the events posted to it.
        drainPostedEvents();
        QVERIFY(!outcome->done);
        kept->reset();
        VM_AWAIT(outcome);
        // The outer optional is set because the task finished; the inner one is empty because no
        // answer came.
        QCOMPARE(outcome->value, std::optional<std::optional<int>>(std::optional<int>()));
    }
};

QTEST_GUILESS_MAIN(PlatformBasicsTest)
#include "platform_basics_test.moc"
