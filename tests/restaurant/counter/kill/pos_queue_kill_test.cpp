#include "tests/support/manual_clock.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"

#include <QCoreApplication>
#include <QDir>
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
        while (rounds < 6 || running.elapsed() < 3000) {
            ++rounds;
            QProcess process;
            process.start(child, {file, QStringLiteral("400")});
            QVERIFY(process.waitForStarted());
            // Killed at a random instant once it is queueing.
            QByteArray output;
            while (!output.contains("saved ") && process.waitForReadyRead(5000))
                output += process.readAllStandardOutput();
            QTest::qWait(int(random.bounded(0, 250)));
            process.kill();
            QVERIFY(process.waitForFinished(5000));
            bool done = false;
            output += process.readAllStandardOutput();
            for (const QByteArray& line : output.split('\n')) {
                if (line.startsWith("saved "))
                    saved.insert(QString::fromLatin1(line.mid(6)));
                done = done || line == "done";
            }
            if (!done)
                ++killedMidway;

            test::ManualClock clock;
            PosQueueFileStore store(file, clock);
            QSet<QString> stored;
            for (const PendingOp& op : store.load())
                stored.insert(op.opKey);
            // The file is never torn: nothing had to be set aside.
            QVERIFY2(store.backupPath().isEmpty(), qPrintable(QStringLiteral("round %1").arg(rounds)));
            const QSet<QString> lost = saved - stored;
            QVERIFY2(lost.isEmpty(), qPrintable(QStringList(lost.values()).join(' ')));
        }
        QVERIFY(!saved.isEmpty());
        QVERIFY(killedMidway > 0);
        qInfo() << rounds << "rounds," << killedMidway << "killed while queueing," << saved.size() << "saved";
    }
};

QTEST_GUILESS_MAIN(PosQueueKillTest)
#include "pos_queue_kill_test.moc"
