// How often the client's thread is woken for its answers, as the kernel counts it: an idle window
// polls the platform every few seconds and must sleep in between.
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "tests/support/memory_backend.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The times the calling thread has gone to sleep and been woken so far.
qint64 wakeUpsOfThisThread()
{
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

// The fake platform serving from a thread of its own, so that its own work never wakes the thread
// under test: what wakes that thread is the client alone.
class PlatformThread
{
public:
    PlatformThread()
    {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        run([this] {
            m_platform = std::make_unique<FakePlatform>();
            m_platform->on("GET", "/orders",
                           FakeResponse::json(QJsonArray{QJsonObject{{"id", "o1"}, {"status", "NEW"}}}));
        });
    }
    ~PlatformThread()
    {
        run([this] { m_platform.reset(); });
        m_anchor.moveToThread(QThread::currentThread());
        m_thread.quit();
        m_thread.wait();
    }
    PlatformThread(const PlatformThread&) = delete;
    PlatformThread& operator=(const PlatformThread&) = delete;

    QString baseUrl() const { return m_platform->baseUrl(); }
    int count(const QByteArray& method, const QString& path)
    {
        int counted = 0;
        run([&] { counted = m_platform->count(method, path); });
        return counted;
    }

private:
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<FakePlatform> m_platform;
};

// Runs the event loop until `outcome` is done, sleeping until each event comes: no timer of the test
// wakes the thread meanwhile (the bound only fires when the answer never comes).
template <class T> bool sleepUntilDone(const std::shared_ptr<Outcome<T>>& outcome)
{
    bool stuck = false;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&stuck] { stuck = true; });
    bound.start(15s);
    QEventLoop loop;
    while (!outcome->done && !stuck)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return outcome->done;
}

} // namespace

class ApiClientWakeUpsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt's HTTP posts every step of an exchange to the reply's thread (request sent, headers, body,
    // end): handled there, one request woke the client's thread three to five times. Each answer
    // now comes whole, in one event.
    void eachAnswerWakesTheClientsThreadOnce()
    {
        PlatformThread platform;
        auto backend = std::make_shared<MemoryBackend>();
        PersistentTokenStore store{backend};
        store.write(Tokens{"A1", "R1"});
        ApiClient client(platform.baseUrl(), store);

        // The first exchange opens the connection and starts the threads; the count starts after it.
        auto first = start(client.getJson("/orders"));
        QVERIFY(sleepUntilDone(first));
        QVERIFY(!first->failed());

        constexpr int requests = 20;
        const qint64 before = wakeUpsOfThisThread();
        QVERIFY(before >= 0);
        for (int i = 0; i < requests; ++i) {
            auto answered = start(client.getJson("/orders"));
            QVERIFY(sleepUntilDone(answered));
            QVERIFY(!answered->failed());
            QCOMPARE(answered->value->toArray().first().toObject().value("id").toString(), QStringLiteral("o1"));
        }
        const qint64 wakeUps = wakeUpsOfThisThread() - before;

        qInfo("%lld wake-ups for %d answers", wakeUps, requests);
        QCOMPARE(platform.count("GET", "/orders"), requests + 1);
        // One wake-up for each answer; a little room for a lock the network thread held a moment.
        QVERIFY2(wakeUps <= requests * 3 / 2,
                 qPrintable(QStringLiteral("%1 wake-ups for %2 answers").arg(wakeUps).arg(requests)));
    }
};

QTEST_GUILESS_MAIN(ApiClientWakeUpsTest)
#include "api_client_wakeups_test.moc"
