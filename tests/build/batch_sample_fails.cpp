// One of the two tests of the sample test program: fails, and says which process it ran in.
#include <QCoreApplication>
#include <QTest>

class BatchSampleFails : public QObject
{
    Q_OBJECT

private slots:
    void fails()
    {
        qInfo("process %lld", QCoreApplication::applicationPid());
        QVERIFY2(false, "failing on purpose");
    }
};

QTEST_GUILESS_MAIN(BatchSampleFails)
#include "batch_sample_fails.moc"
