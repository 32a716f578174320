#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "velmora_foundation/core/tasks/rerun_on_request.h"

#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace velmora;
using namespace velmora::test;

namespace {

// Reloads that each wait until the test ends them, failing when told.
struct Runs
{
    QList<SharedOperation<>> gates;
    bool fail{false};

    QCoro::Task<> run()
    {
        SharedOperation<> gate;
        gates.append(gate);
        const bool failing = fail;
        auto waiting = gate.wait();
        co_await std::move(waiting);
        if (failing)
            throw std::runtime_error("load failed");
    }
};

} // namespace

class RerunOnRequestTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Asked three times while a run is under way: one more run serves the later two, and each
    // caller ends only after a run that began after it asked.
    void askedWhileRunningRunsOnceMore()
    {
        QObject owner;
        Runs runs;
        RerunOnRequest reload(
            &owner, [&runs] { return runs.run(); }, QStringLiteral("[test]"));
        auto first = start(reload.request());
        auto second = start(reload.request());
        auto third = start(reload.request());
        QCOMPARE(runs.gates.size(), 1);
        runs.gates[0].finish();
        VM_AWAIT(first);
        QTRY_COMPARE(runs.gates.size(), 2);
        QVERIFY(!second->done && !third->done);
        runs.gates[1].finish();
        VM_AWAIT(second);
        VM_AWAIT(third);
        drainPostedEvents();
        QCOMPARE(runs.gates.size(), 2);
        QVERIFY(!reload.running());
        // Asked again once idle: a run of its own.
        auto fourth = start(reload.request());
        QCOMPARE(runs.gates.size(), 3);
        runs.gates[2].finish();
        VM_AWAIT(fourth);
    }

    // A failed run reaches those who waited for it; the next request runs again.
    void aFailureReachesItsCallers()
    {
        QObject owner;
        Runs runs;
        RerunOnRequest reload(
            &owner, [&runs] { return runs.run(); }, QStringLiteral("[test]"));
        runs.fail = true;
        auto failed = start(reload.request());
        runs.gates[0].finish();
        VM_AWAIT(failed);
        QVERIFY(failed->error);
        runs.fail = false;
        auto next = start(reload.request());
        runs.gates[1].finish();
        VM_AWAIT(next);
        QVERIFY(!next->error);
    }

    // Once its owner is gone nothing more runs, and those who asked are not left waiting.
    void nothingRunsAfterTheOwnerIsGone()
    {
        auto owner = std::make_unique<QObject>();
        Runs runs;
        RerunOnRequest reload(
            owner.get(), [&runs] { return runs.run(); }, QStringLiteral("[test]"));
        auto first = start(reload.request());
        auto second = start(reload.request());
        owner.reset();
        runs.gates[0].finish();
        VM_AWAIT(first);
        VM_AWAIT(second);
        drainPostedEvents();
        QCOMPARE(runs.gates.size(), 1);
    }
};

QTEST_GUILESS_MAIN(RerunOnRequestTest)
#include "rerun_on_request_test.moc"
