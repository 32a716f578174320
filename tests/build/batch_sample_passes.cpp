// One of the two tests of the sample test program: passes, and says which process it ran in.
#include <QCoreApplication>
#include <QTest>

class BatchSamplePasses : public QObject
{
    Q_OBJECT

private slots:
    void passes()
    {
        qInfo("process %lld", QCoreApplication::applicationPid());
        QVERIFY(true);
    }
};

QTEST_GUILESS_MAIN(BatchSamplePasses)
#include "batch_sample_passes.moc"
