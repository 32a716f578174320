#include "tests/support/async_test.h"
#include "velmora_foundation/core/platform/single_instance.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    // The first start holds its data folder; a later one on the same folder asks it for its window
    // and is refused; another folder is another program's; once the first ends, the folder is free.
    void oneProgramPerDataFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("profile");
        const auto first = start(SingleInstance::claim(folder));
        QTRY_VERIFY(first->done);
        QVERIFY(!first->error);
        QVERIFY(*first->value);
        QSignalSpy asked(first->value->get(), &SingleInstance::activationRequested);

        const auto second = start(SingleInstance::claim(folder));
        QTRY_VERIFY(second->done);
        QVERIFY(!second->error);
        QVERIFY(!*second->value);
        QTRY_COMPARE(asked.size(), 1);

        const auto elsewhere = start(SingleInstance::claim(dir.filePath("other")));
        QTRY_VERIFY(elsewhere->done);
        QVERIFY(*elsewhere->value);

        first->value->reset();
        const auto third = start(SingleInstance::claim(folder));
        QTRY_VERIFY(third->done);
        QVERIFY(*third->value);
    }

    // What is not the one request brings nothing forward.
    void otherTalkIsIgnored()
    {
        QTemporaryDir dir;
        const auto held = start(SingleInstance::claim(dir.path()));
        QTRY_VERIFY(held->done);
        QVERIFY(*held->value);
        QSignalSpy asked(held->value->get(), &SingleInstance::activationRequested);
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::serverName(dir.path()));
        QVERIFY(socket.waitForConnected(2000));
        socket.write(QByteArray(4096, 'x'));
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        const auto asking = start(SingleInstance::claim(dir.path()));
        QTRY_VERIFY(asking->done);
        QTRY_COMPARE(asked.size(), 1);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
