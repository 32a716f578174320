/*
 * Runs a BoundedFetcher against an HTTP server living in the same process and checks how each
 * request ends: answered, timed out, failed or cancelled. Every test builds its own rig, so
 * routes, cache folder and fetcher start fresh. A test sets its routes, starts one or more gets,
 * awaits them and only then reads their values. Where two requests run side by side, the second
 * often acts as a control, showing that the first ended for its own reason.
 */
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/api/bounded_fetcher.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

using Fetched = BoundedFetcher::Outcome;

// Files served at the host's root, as picture and tile servers do.
struct BoundedFetcherRig
{
    // Members are destroyed in reverse order: the fetcher goes first, while the server and the
    // cache folder it was given still exist.
    FakePlatform server{nullptr, 0, QString()};
    QTemporaryDir cacheDir;
    std::unique_ptr<BoundedFetcher> fetcher;

    explicit BoundedFetcherRig(QString userAgent = {})
    {
        server.on("GET", "/files/a.txt", FakeResponse::raw(200, "hello"));
        server.on("GET", "/files/gone.txt", FakeResponse::raw(404, "no"));
        // Requests here stay open on the server, so only a timeout, a cancel or the fetcher's end
        // can finish them.
        server.holdAll("GET", "/files/never.txt");
        BoundedFetcher::Options options;
        options.userAgent = std::move(userAgent);
        options.diskCacheDir = cacheDir.path();
        // Applies to each get that passes no bound of its own. Steps that expect a held request to
        // be still running must come before these 300 ms are over.
        options.timeout = 300ms;
        fetcher = std::make_unique<BoundedFetcher>(options);
    }
    QUrl url(const QString& path) const { return QUrl(server.baseUrl() + path); }
};

// An address where nothing listens: a port that was free a moment ago.
QUrl refusingUrl()
{
    // Port 0 lets the system pick a free port. It is read before close(), because a server that no
    // longer listens reports port 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/files/a.txt").arg(port));
}

} // namespace

class BoundedFetcherTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Pictures may move within their server, but never lead the fetcher to another host.
    void redirectsStayOnTheirOrigin()
    {
        BoundedFetcherRig rig;
        FakePlatform elsewhere(nullptr, 0, QString(), QHostAddress(QStringLiteral("127.0.0.2")));
        // Without this check, a server that failed to bind its address would also count zero
        // requests, and the last comparison would prove nothing.
        QVERIFY(elsewhere.isListening());
        elsewhere.on("GET", "/files/a.txt", FakeResponse::raw(200, "elsewhere"));
        // A relative target resolves against the same server, so this redirect is followed and
        // yields the body of a.txt.
        rig.server.on("GET", "/files/moved.txt", FakeResponse::redirect(302, "/files/a.txt"));
        rig.server.on("GET", "/files/away.txt",
                      FakeResponse::redirect(307, (elsewhere.baseUrl() + "/files/a.txt").toUtf8()));
        auto moved = start(rig.fetcher->get(rig.url("/files/moved.txt")));
        auto away = start(rig.fetcher->get(rig.url("/files/away.txt")));
        VM_AWAIT(moved);
        VM_AWAIT(away);
        QVERIFY(moved->value->ok());
        QCOMPARE(moved->value->body, QByteArray("hello"));
        QVERIFY(!away->value->ok());
        QVERIFY(away->value->body != "elsewhere");
        // The redirect must be refused before any contact; dropping the other host's answer after
        // fetching it would not be enough.
        QCOMPARE(elsewhere.requests().size(), 0);
    }

    void answersWithTheCallersAgentAndNoToken()
    {
        BoundedFetcherRig rig{QStringLiteral("VelmoraTest/1.0")};
        auto ok = start(rig.fetcher->get(rig.url("/files/a.txt")));
        auto missing = start(rig.fetcher->get(rig.url("/files/gone.txt")));
        VM_AWAIT(ok);
        VM_AWAIT(missing);
        // The outcome says that an HTTP answer arrived, whatever its status: the 404 is answered
        // too, and only ok() tells the two apart.
        QCOMPARE(ok->value->outcome, Fetched::answered);
        QVERIFY(ok->value->ok());
        QCOMPARE(ok->value->body, QByteArray("hello"));
        QCOMPARE(missing->value->outcome, Fetched::answered);
        QCOMPARE(missing->value->status, 404);
        QVERIFY(!missing->value->ok());
        const RecordedRequest sent = rig.server.requests("GET", "/files/a.txt").first();
        QCOMPARE(sent.header("User-Agent"), QByteArray("VelmoraTest/1.0"));
        QVERIFY(sent.header("Authorization").isEmpty());
    }

    void anAnswerThatNeverComesEndsAtTheBound()
    {
        BoundedFetcherRig rig;
        // Started before both gets, so the measured time covers the whole wait of the held one.
        // The lower limit of 285 is 300 ms less 5 %.
        QElapsedTimer clock;
        clock.start();
        auto held = start(rig.fetcher->get(rig.url("/files/never.txt")));
        // Its own 100 ms replaces the rig's 300 ms. Both ask for the same address, so the held one
        // still running afterwards shows that each get keeps its own bound.
        auto shorter = start(rig.fetcher->get(rig.url("/files/never.txt"), BoundedFetcher::CacheUse::none, 100ms));
        VM_AWAIT(shorter);
        QCOMPARE(shorter->value->outcome, Fetched::timedOut);
        QVERIFY(!held->done);
        VM_AWAIT(held);
        QCOMPARE(held->value->outcome, Fetched::timedOut);
        // A coarse timer bounds it, which may end up to 5 % early.
        QVERIFY2(clock.elapsed() >= 285, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(clock.elapsed() < 3000, "the bound is on the whole exchange");
    }

    void failuresWithoutAnAnswer()
    {
        BoundedFetcherRig rig;
        // Three different ways to get no usable answer: a refused connection, a scheme that is not
        // HTTP, and a connection dropped by the server.
        rig.server.on("GET", "/files/closed.txt", FakeResponse::closeMidway());
        auto refused = start(rig.fetcher->get(refusingUrl()));
        auto notHttp = start(rig.fetcher->get(QUrl(QStringLiteral("file:///etc/hostname"))));
        auto closed = start(rig.fetcher->get(rig.url("/files/closed.txt")));
        VM_AWAIT(refused);
        VM_AWAIT(notHttp);
        VM_AWAIT(closed);
        QCOMPARE(refused->value->outcome, Fetched::failed);
        QCOMPARE(notHttp->value->outcome, Fetched::failed);
        QCOMPARE(closed->value->outcome, Fetched::failed);
        QVERIFY(!refused->value->error.isEmpty());
    }

    void cancellingEndsOnlyThatAddressAndTheEndEndsAll()
    {
        BoundedFetcherRig rig;
        auto cancelled = start(rig.fetcher->get(rig.url("/files/never.txt")));
        // Differs from the first address only in its query, so the cancel below has to match the
        // whole address.
        auto other = start(rig.fetcher->get(rig.url("/files/never.txt?other")));
        // Waits until both requests have reached the server, so that the cancel meets downloads
        // already under way.
        QTRY_COMPARE(rig.server.pending().size(), 2);
        rig.fetcher->cancel(rig.url("/files/never.txt"));
        VM_AWAIT(cancelled);
        QCOMPARE(cancelled->value->outcome, Fetched::cancelled);
        QVERIFY(!other->done);
        // Destroying the fetcher must still complete the open get, or whoever waits for it would
        // never hear back.
        rig.fetcher.reset();
        VM_AWAIT(other);
        QCOMPARE(other->value->outcome, Fetched::cancelled);
    }

    void keepsAnswersOnDiskWhenAsked()
    {
        BoundedFetcherRig rig;
        const QUrl url = rig.url("/files/a.txt");
        auto first = start(rig.fetcher->get(url, BoundedFetcher::CacheUse::preferNetwork));
        VM_AWAIT(first);
        QVERIFY(rig.fetcher->isStored(url));
        // The count of one request below shows that this body came from disk.
        auto stored = start(rig.fetcher->get(url, BoundedFetcher::CacheUse::onlyCache));
        VM_AWAIT(stored);
        QCOMPARE(stored->value->body, QByteArray("hello"));
        QCOMPARE(rig.server.count("GET", "/files/a.txt"), 1);
        rig.fetcher->forget(url);
        QVERIFY(!rig.fetcher->isStored(url));
    }
};

QTEST_MAIN(BoundedFetcherTest)
#include "bounded_fetcher_test.moc"
