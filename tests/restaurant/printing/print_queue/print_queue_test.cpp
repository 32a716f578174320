#include "tests/restaurant/printing/print_queue/fake_printer.h"
#include "tests/support/drain_events.h"
#include "velmora_restaurant/printing/state/print_queue.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::test::FakePrinter;

namespace {

PrintJob job(const char* name, qint64 copies = 1)
{
    return PrintJob{QString::fromLatin1(name), copies};
}

} // namespace

class PrintQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void ignoresJobsWithoutCopies_data()
    {
        QTest::addColumn<qint64>("copies");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("negative") << qint64(-1);
    }

    void ignoresJobsWithoutCopies()
    {
        QFETCH(qint64, copies);
        FakePrinter printer;
        PrintQueue queue{printer.printer(), printer.pause()};
        QSignalSpy changed{&queue, &PrintQueue::changed};
        queue.add(job("A", copies));
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        QVERIFY(queue.pending().isEmpty());
        QVERIFY(!queue.running());
        QVERIFY(printer.log.isEmpty());
    }

    // Copies one after the other, a pause after each copy while anything else waits, none after the
    // last copy of the last job; one notification when a job is queued and one when it is done.
    void printsCopiesWithPausesBetween()
    {
        FakePrinter printer;
        PrintQueue queue{printer.printer(), printer.pause()};
        QSignalSpy changed{&queue, &PrintQueue::changed};
        queue.add(job("A", 2));
        queue.add(job("B", 2));
        QCOMPARE(queue.pending(), (QList<PrintJob>{job("A", 2), job("B", 2)}));
        QVERIFY(queue.running());
        QTRY_VERIFY_WITH_TIMEOUT(!queue.running(), 10000);
        QCOMPARE(printer.log,
                 (QStringList{"print A", "pause 1400", "print A", "pause 1400", "print B", "pause 1400", "print B"}));
        QVERIFY(queue.pending().isEmpty());
        QVERIFY(queue.failed().isEmpty());
        QCOMPARE(changed.count(), 4);
    }

    // A failed copy ends its job at once (no more copies, no pause) and the next job starts.
    void failedCopyMovesTheWholeJobAside()
    {
        FakePrinter printer;
        printer.results = {true, false};
        PrintQueue queue{printer.printer(), printer.pause()};
        queue.add(job("A", 3));
        queue.add(job("B"));
        QTRY_VERIFY_WITH_TIMEOUT(!queue.running(), 10000);
        QCOMPARE(printer.log, (QStringList{"print A", "pause 1400", "print A", "print B"}));
        QCOMPARE(queue.failed(), (QList<PrintJob>{job("A", 3)}));
        QVERIFY(queue.pending().isEmpty());
    }

    // Nothing waits behind a single copy, so no pause; a job that arrives while it prints gets one.
    void jobAddedDuringTheLastCopyWaitsThePause()
    {
        FakePrinter printer;
        printer.hold = true;
        PrintQueue queue{printer.printer(), printer.pause()};
        queue.add(job("A"));
        QTRY_COMPARE(printer.waiting, 1);
        queue.add(job("B"));
        printer.hold = false;
        printer.release();
        QTRY_VERIFY_WITH_TIMEOUT(!queue.running(), 10000);
        QCOMPARE(printer.log, (QStringList{"print A", "pause 1400", "print B"}));
    }

    // Retried jobs go ahead of every waiting job, after the copies of the job printing now; they
    // print again with all their copies.
    void retryPutsFailedJobsFirst()
    {
        FakePrinter printer;
        printer.results = {false, false};
        PrintQueue queue{printer.printer(), printer.pause()};
        queue.add(job("A", 2));
        queue.add(job("B"));
        QTRY_VERIFY_WITH_TIMEOUT(!queue.running(), 10000);
        QCOMPARE(queue.failed(), (QList<PrintJob>{job("A", 2), job("B")}));

        printer.log.clear();
        printer.hold = true;
        queue.add(job("C", 2));
        queue.add(job("D"));
        QTRY_COMPARE(printer.waiting, 1);
        QSignalSpy changed{&queue, &PrintQueue::changed};
        queue.retryFailed();
        QCOMPARE(changed.count(), 1);
        QVERIFY(queue.failed().isEmpty());
        QCOMPARE(queue.pending(), (QList<PrintJob>{job("A", 2), job("B"), job("C", 2), job("D")}));
        printer.hold = false;
        printer.release();
        QTRY_VERIFY_WITH_TIMEOUT(!queue.running(), 10000);
        QStringList prints = printer.log.filter(QStringLiteral("print"));
        QCOMPARE(prints, (QStringList{"print C", "print C", "print A", "print A", "print B", "print D"}));
        QVERIFY(queue.failed().isEmpty());
    }

    void retryWithNothingFailedKeepsTheOrder()
    {
        FakePrinter printer;
        printer.hold = true;
        PrintQueue queue{printer.printer(), printer.pause()};
        queue.add(job("A"));
        queue.add(job("B"));
        QTRY_COMPARE(printer.waiting, 1);
        QSignalSpy changed{&queue, &PrintQueue::changed};
        queue.retryFailed();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(queue.pending(), (QList<PrintJob>{job("A"), job("B")}));
        printer.hold = false;
        printer.release();
        QTRY_VERIFY_WITH_TIMEOUT(!queue.running(), 10000);
        QCOMPARE(printer.log.filter(QStringLiteral("print")), (QStringList{"print A", "print B"}));
    }

    void clearedJobsNeverPrint()
    {
        FakePrinter printer;
        printer.results = {false};
        PrintQueue queue{printer.printer(), printer.pause()};
        queue.add(job("A"));
        QTRY_COMPARE(queue.failed().size(), 1);
        QSignalSpy changed{&queue, &PrintQueue::changed};
        queue.clearFailed();
        QCOMPARE(changed.count(), 1);
        QVERIFY(queue.failed().isEmpty());
        queue.retryFailed();
        queue.add(job("B"));
        QTRY_VERIFY_WITH_TIMEOUT(!queue.running(), 10000);
        QCOMPARE(printer.log, (QStringList{"print A", "print B"}));
    }

    // At the program's end the queue may be destroyed while a copy prints: the copy ends on its own,
    // nothing more prints and the gone queue is never touched (the sanitizer watches).
    void queueDestroyedWhileACopyPrints()
    {
        FakePrinter printer;
        printer.hold = true;
        auto queue = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
        queue->add(job("A", 2));
        queue->add(job("B"));
        QTRY_COMPARE(printer.waiting, 1);
        queue.reset();
        printer.release();
        QTRY_COMPARE(printer.waiting, 0);
        // Checks that the destroyed queue prints nothing more once what the copy's end set off has run.
        velmora::test::drainPostedEvents();
        QCOMPARE(printer.log, (QStringList{"print A"}));
    }

    // Left alone by its owner while a copy prints, the queue prints every job it accepted with the
    // print function it was left, notifies no one, drops its failed jobs and then goes by itself.
    void queueLeftAloneFinishesItsJobs()
    {
        FakePrinter printer;
        printer.hold = true;
        printer.results = {false};
        auto owned = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
        QPointer<PrintQueue> queue = owned.get();
        queue->add(job("Failed"));
        QTRY_COMPARE(printer.waiting, 1);
        printer.release();
        QTRY_COMPARE(queue->failed().size(), 1);
        queue->add(job("A", 2));
        queue->add(job("B"));
        QTRY_COMPARE(printer.waiting, 1);
        QSignalSpy changed{queue.data(), &PrintQueue::changed};

        FakePrinter after;
        PrintQueue::finishAlone(std::move(owned), after.printer());
        QVERIFY(queue->failed().isEmpty());
        printer.release();
        QTRY_VERIFY_WITH_TIMEOUT(!queue, 10000);
        QCOMPARE(printer.log, (QStringList{"print Failed", "print A", "pause 1400", "pause 1400"}));
        QCOMPARE(after.log, (QStringList{"print A", "print B"}));
        QCOMPARE(changed.count(), 0);
    }

    // Left alone with nothing to print, or after a fault of the print function, it goes at once.
    void idleQueueLeftAloneGoes()
    {
        FakePrinter printer;
        printer.throwNext = true;
        auto owned = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
        QPointer<PrintQueue> queue = owned.get();
        QTest::ignoreMessage(QtWarningMsg, "[print] task failed: printer fault");
        queue->add(job("A"));
        QTRY_VERIFY(!queue->running());
        PrintQueue::finishAlone(std::move(owned), printer.printer());
        QTRY_VERIFY(!queue);
        QCOMPARE(printer.log, (QStringList{"print A", "print A"}));

        auto empty = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
        QPointer<PrintQueue> gone = empty.get();
        PrintQueue::finishAlone(std::move(empty), printer.printer());
        QTRY_VERIFY(!gone);
    }

    // A print function that throws instead of answering stops the runner; the job stays waiting
    // and is tried again at the next start.
    void faultOfThePrintFunctionKeepsTheJob()
    {
        FakePrinter printer;
        printer.throwNext = true;
        PrintQueue queue{printer.printer(), printer.pause()};
        QTest::ignoreMessage(QtWarningMsg, "[print] task failed: printer fault");
        queue.add(job("A"));
        QTRY_VERIFY(!queue.running());
        QCOMPARE(queue.pending(), (QList<PrintJob>{job("A")}));
        QVERIFY(queue.failed().isEmpty());
        queue.add(job("B"));
        QTRY_VERIFY_WITH_TIMEOUT(queue.pending().isEmpty(), 10000);
        QCOMPARE(printer.log, (QStringList{"print A", "print A", "pause 1400", "print B"}));
    }
};

QTEST_GUILESS_MAIN(PrintQueueTest)
#include "print_queue_test.moc"
