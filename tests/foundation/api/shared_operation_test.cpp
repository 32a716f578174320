/*
 * Checks that the waiters of one SharedOperation share its outcome, be it a value, an exception or
 * a finish called by hand. The helper coroutines suspend on a timer or a network reply, so a case
 * can begin its waits before the outcome exists. The waits run through start, whose result holds
 * done, value and error for the case to read. The last case leaves SharedOperation aside and sends
 * real HTTP requests to FakePlatform.
 */
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/tasks/shared_operation.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

#include <stdexcept>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {
QCoro::Task<int> later(int value, int ms)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    co_return value;
}
// The text is taken by value because the coroutine outlives the call: a reference to the caller's
// temporary would dangle after the sleep.
QCoro::Task<QString> laterText(QString value)
{
    co_await QCoro::sleepFor(5ms);
    co_return value;
}
QCoro::Task<int> failing()
{
    co_await QCoro::sleepFor(5ms);
    // The throw comes after a suspension, so the waits are already begun when the failure arrives.
    throw std::runtime_error("boom");
}
QCoro::Task<QByteArray> fetch(QNetworkAccessManager* nam, QUrl url)
{
    QNetworkReply* reply = co_await nam->get(QNetworkRequest(url));
    // The deletion happens once control is back in the event loop, and nothing below suspends, so
    // the reply can still be read here.
    reply->deleteLater();
    co_return QByteArray::number(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) + " " +
        reply->readAll();
}
} // namespace

class SharedOperationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void manyWaitersShareOneRun()
    {
        auto op = SharedOperation<int>::start(later(7, 20));
        auto a = start(op.wait());
        auto b = start(op.wait());
        VM_AWAIT(a);
        VM_AWAIT(b);
        QCOMPARE(*a->value, 7);
        QCOMPARE(*b->value, 7);
        // A late waiter gets the stored outcome at once.
        auto c = start(op.wait());
        VM_AWAIT(c);
        QCOMPARE(*c->value, 7);
    }

    void everyWaiterGetsTheWholeValue()
    {
        // A text shows what an int cannot: were the stored value moved out to the first waiter,
        // the second would find it empty.
        auto op = SharedOperation<QString>::start(laterText(QStringLiteral("shared")));
        auto a = start(op.wait());
        auto b = start(op.wait());
        VM_AWAIT(a);
        VM_AWAIT(b);
        QCOMPARE(*a->value, QStringLiteral("shared"));
        QCOMPARE(*b->value, QStringLiteral("shared"));
    }

    void failureReachesEveryWaiter()
    {
        auto op = SharedOperation<int>::start(failing());
        auto a = start(op.wait());
        auto b = start(op.wait());
        VM_AWAIT(a);
        VM_AWAIT(b);
        QVERIFY(a->errorAs<std::runtime_error>());
        QVERIFY(b->errorAs<std::runtime_error>());
    }

    void finishedByHand()
    {
        SharedOperation<void> op;
        auto a = start(op.wait());
        // Checks that the wait does not end by itself, once the event loop has turned.
        drainPostedEvents();
        QVERIFY(!a->done);
        op.finish();
        VM_AWAIT(a);
        QVERIFY(!a->error);
    }

    // A bounded wait ends at its bound while the operation runs on, and at once once it ended, a
    // failure counting as an end.
    void aBoundedWaitLeavesTheOperationRunning()
    {
        SharedOperation<int> op;
        // Nothing finishes op before the call by hand below, so only the 20 ms bound can end this
        // wait; with the hour further down, only the finish can.
        auto bounded = start(op.endsWithin(20ms));
        auto whole = start(op.wait());
        VM_AWAIT(bounded);
        QCOMPARE(*bounded->value, false);
        QVERIFY(!whole->done);
        auto second = start(op.endsWithin(1h));
        op.finish(7);
        VM_AWAIT(second);
        QCOMPARE(*second->value, true);
        VM_AWAIT(whole);
        QCOMPARE(*whole->value, 7);

        auto failed = SharedOperation<int>::start(failing());
        auto ended = start(failed.endsWithin(1h));
        VM_AWAIT(ended);
        QCOMPARE(*ended->value, true);
        auto outcome = start(failed.wait());
        VM_AWAIT(outcome);
        QVERIFY(outcome->errorAs<std::runtime_error>());
    }

    void fakePlatformAnswersAndLogs()
    {
        FakePlatform server;
        QVERIFY(server.isListening());
        server.on("GET", "/orgs/{id}/orders", [](const RecordedRequest& r) {
            return FakeResponse::json(QJsonObject{{"id", r.params.value("id")}});
        });
        QNetworkAccessManager nam;
        // The path matches the pattern with id = o1, which the handler sends back; /nothing has no
        // handler and gets a 404 with a JSON error.
        auto ok = start(fetch(&nam, QUrl(server.baseUrl() + "/orgs/o1/orders?limit=100")));
        auto missing = start(fetch(&nam, QUrl(server.baseUrl() + "/nothing")));
        VM_AWAIT(ok);
        VM_AWAIT(missing);
        QCOMPARE(*ok->value, QByteArray(R"(200 {"id":"o1"})"));
        QVERIFY(missing->value->startsWith("404 {\"error\""));
        // Requests are looked up by the concrete path, not the pattern; limit=100 is no part of it
        // and is kept as the query.
        QCOMPARE(server.count("GET", "/orgs/o1/orders"), 1);
        QCOMPARE(server.requests("GET", "/orgs/o1/orders").first().query.queryItemValue("limit"), "100");
    }
};

QTEST_GUILESS_MAIN(SharedOperationTest)
#include "shared_operation_test.moc"
