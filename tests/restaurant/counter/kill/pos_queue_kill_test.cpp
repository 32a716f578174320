/*
 * Runs the payment program as a separate process, kills it at random moments and reopens the queue
 * file it left, to compare the keys it printed with the keys on disk. One queue file serves all
 * rounds of a test, so each child starts on what the killed one left. The first test has nothing
 * answering, so operations only pile up. The second adds a fake platform whose handler records
 * what it took, and a key then counts as kept if it is in the file or was taken.
 */
#include "tests/support/fake_platform.h"
#include "tests/support/manual_clock.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

// A counter killed at any instant loses no operation it reported as saved, and leaves a file that
// reads in full.
class PosQueueKillTest : public QObject
{
    Q_OBJECT

private slots:
    // Keys printed in any round are checked again after every later one, so a restart that dropped
    // older operations fails too.
    void killedCounterKeepsEverySavedOperation()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("queue.json");
        const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/pos_queue_child");
        QVERIFY(QFileInfo(child).isExecutable());
        QSet<QString> saved;
        QRandomGenerator random(QRandomGenerator::global()->generate());
        QElapsedTimer running;
        running.start();
        int rounds = 0;
        int killedMidway = 0;
        // Both limits must be met: at least six rounds, and at least three seconds of them.
        while (rounds < 6 || running.elapsed() < 3000) {
            ++rounds;
            QProcess process;
            process.start(child, {file, QStringLiteral("400")});
            QVERIFY(process.waitForStarted());
            // Killed at a random instant once it is queueing.
            QByteArray output;
            // Waiting for the first key puts the kill in the queueing rather than in startup. The
            // loop also ends if nothing arrives for five seconds or the child exits.
            while (!output.contains("saved ") && process.waitForReadyRead(5000))
                output += process.readAllStandardOutput();
            QTest::qWait(int(random.bounded(0, 250)));
            process.kill();
            QVERIFY(process.waitForFinished(5000));
            bool done = false;
            // Keys still in the pipe at the kill count too, as the child prints one only after it
            // was stored.
            output += process.readAllStandardOutput();
            for (const QByteArray& line : output.split('\n')) {
                if (line.startsWith("saved "))
                    saved.insert(QString::fromLatin1(line.mid(6)));
                done = done || line == "done";
            }
            // A child that printed "done" had made all its payments, so its kill interrupted no
            // queueing.
            if (!done)
                ++killedMidway;

            test::ManualClock clock;
            PosQueueFileStore store(file, clock);
            QSet<QString> stored;
            for (const PendingOp& op : store.load())
                stored.insert(op.opKey);
            // The file is never torn: nothing had to be set aside.
            QVERIFY2(store.backupPath().isEmpty(), qPrintable(QStringLiteral("round %1").arg(rounds)));
            // Checked one way only: the file may hold a key that was never printed, when the kill
            // fell between storing and printing.
            const QSet<QString> lost = saved - stored;
            QVERIFY2(lost.isEmpty(), qPrintable(QStringList(lost.values()).join(' ')));
        }
        // Without these two checks the test could pass with nothing saved or no kill during
        // queueing.
        QVERIFY(!saved.isEmpty());
        QVERIFY(killedMidway > 0);
        qInfo() << rounds << "rounds," << killedMidway << "killed while queueing," << saved.size() << "saved";
    }
    // A counter killed while its operations are in flight on a lossy, slow network, and started
    // again, loses none, takes none twice, and never lets a later payment of an order reach the
    // platform before an earlier one.
    void killedReplayLosesAndDoublesNothing()
    {
        test::FakePlatform server;
        QTemporaryDir dir;
        const QString file = dir.filePath("queue.json");
        const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/pos_queue_child");
        constexpr int kPayments = 60;
        constexpr int kFirstAmount = 1000;
        QRandomGenerator random(QRandomGenerator::global()->generate());
        // The payments the platform took, by key; the last amount taken of each order.
        QHash<QString, int> taken;
        QHash<QString, int> lastOfOrder;
        QList<int> takenTwice;
        QStringList overtaken;
        server.on("POST", "/organizations/{org}/pos/orders/{id}/pay", [&](const test::RecordedRequest& request) {
            const QString key = request.object().value("opKey").toString();
            const QString order = request.params.value("id");
            const int amount = request.object().value("payments").toArray().first()["amountMinor"].toInt();
            // One roll decides the whole exchange: 0 to 14 drops the request before it is
            // recorded, 15 to 29 records it but drops the answer, 30 to 99 records and answers.
            const quint32 roll = random.bounded(100u);
            if (roll < 15)
                return test::FakeResponse::closeMidway();
            // A replay of a known key changes no records but is still answered, so the child can
            // learn that the payment was taken.
            if (!taken.contains(key)) {
                // Payment i has the amount 1000 + i, so an amount seen under a second key is the
                // same payment taken twice.
                if (std::find(taken.cbegin(), taken.cend(), amount) != taken.cend())
                    takenTwice.append(amount);
                // Amounts rise within an order: order-1 gets 1001, 1004, 1007. If 1007 comes
                // first, 1004 is then noted as "1004 after 1007".
                if (amount <= lastOfOrder.value(order, -1))
                    overtaken.append(QStringLiteral("%1 after %2").arg(amount).arg(lastOfOrder.value(order)));
                lastOfOrder[order] = std::max(amount, lastOfOrder.value(order, -1));
                taken.insert(key, amount);
            }
            const test::FakeResponse answer = roll < 30
                                                  ? test::FakeResponse::closeMidway()
                                                  : test::FakeResponse::json(QJsonObject{{"id", order},
                                                                                         {"number", 1},
                                                                                         {"type", "PICKUP"},
                                                                                         {"status", "ACCEPTED"},
                                                                                         {"totalMinor", amount},
                                                                                         {"dueMinor", 0},
                                                                                         {"lines", QJsonArray{}}});
            // The delay of 0 to 59 ms leaves a gap in which the platform has taken a payment and
            // the child does not know it, so a kill can land there.
            return answer.after(int(random.bounded(60u)));
        });
        QSet<QString> saved;
        int next = 0;
        constexpr int kKilledRounds = 5;
        // Rounds 0 to 4 are killed early; round 5 runs until the queue is empty.
        for (int round = 0; round <= kKilledRounds; ++round) {
            QProcess process;
            QByteArray output;
            // Filled while qWaitFor and qWait run the event loop, which the conditions below
            // depend on.
            connect(&process, &QProcess::readyReadStandardOutput, this,
                    [&] { output += process.readAllStandardOutput(); });
            // Its log is not read: a full pipe would stop it.
            process.setStandardErrorFile(dir.filePath(QStringLiteral("child-%1.log").arg(round)));
            process.start(child, {file, QString::number(kPayments), server.baseUrl(), QString::number(next)});
            QVERIFY(process.waitForStarted());
            // "done" also ends the wait, because a late round may have fewer than three payments
            // left: starting at 58 of 60 prints two keys at most.
            if (round < kKilledRounds) {
                // Killed at a random instant once payments go out.
                QVERIFY(QTest::qWaitFor([&] { return output.count("saved ") >= 3 || output.contains("done"); }, 10000));
                QTest::qWait(int(random.bounded(150u)));
            } else {
                // The child prints "drained" whenever its queue is empty, even between payments,
                // so only one after "done" counts.
                QVERIFY2(QTest::qWaitFor(
                             [&] {
                                 const qsizetype done = output.indexOf("done");
                                 return done >= 0 && output.indexOf("drained", done) >= 0;
                             },
                             30000),
                         output.right(3000).constData());
            }
            // Needed in the last round too, since a child with a platform does not exit by itself.
            process.kill();
            QVERIFY(process.waitForFinished(5000));
            output += process.readAllStandardOutput();
            for (const QByteArray& line : output.split('\n')) {
                if (line.startsWith("saved "))
                    saved.insert(QString::fromLatin1(line.mid(6)));
            }

            test::ManualClock clock;
            PosQueueFileStore store(file, clock);
            const QList<PendingOp> stored = store.load();
            QVERIFY(store.backupPath().isEmpty());
            QSet<QString> storedKeys;
            for (const PendingOp& op : stored) {
                QVERIFY2(!storedKeys.contains(op.opKey), qPrintable(op.opKey));
                storedKeys.insert(op.opKey);
                // Continues after the highest payment found: amount 1007 gives 1007 - 1000 + 1 =
                // 8. Going by the file rather than the output also covers a payment stored but
                // never printed, which would otherwise be made again under a new key.
                next = std::max(next,
                                op.body.value("payments").toArray().first()["amountMinor"].toInt() - kFirstAmount + 1);
            }
            // Payments already taken may have left the file, so they are counted from the
            // platform's records.
            for (int amount : std::as_const(taken))
                next = std::max(next, amount - kFirstAmount + 1);
            QSet<QString> lost = saved - storedKeys;
            // A saved key may be missing from the file only if the platform took it.
            for (auto it = taken.cbegin(); it != taken.cend(); ++it)
                lost.remove(it.key());
            QVERIFY2(lost.isEmpty(), qPrintable(QStringList(lost.values()).join(' ')));
        }
        QVERIFY(next == kPayments);
        QVERIFY2(takenTwice.isEmpty(), qPrintable(QString::number(takenTwice.size())));
        QVERIFY2(overtaken.isEmpty(), qPrintable(overtaken.join(", ")));
        // Sixty amounts, none twice, from 1000 to 1059: together these checks show that each
        // payment was taken exactly once.
        QList<int> amounts = taken.values();
        std::sort(amounts.begin(), amounts.end());
        QCOMPARE(amounts.size(), kPayments);
        QCOMPARE(amounts.first(), kFirstAmount);
        QCOMPARE(amounts.last(), kFirstAmount + kPayments - 1);
        test::ManualClock clock;
        // The queue must also be empty on disk, or a restart would replay payments already
        // settled.
        QCOMPARE(PosQueueFileStore(file, clock).load(), QList<PendingOp>());
        qInfo() << saved.size() << "reported saved," << taken.size() << "taken";
    }
};

QTEST_GUILESS_MAIN(PosQueueKillTest)
#include "pos_queue_kill_test.moc"
