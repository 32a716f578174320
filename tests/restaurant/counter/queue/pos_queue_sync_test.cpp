#include "tests/restaurant/counter/started_counter.h"
#include "velmora_foundation/core/api/action_failure.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

// The counter's waiting operations: replayed as soon as the platform answers, and a sale or
// payment without an answer in time left to the outbox, taken once.
class PosQueueSyncTest : public QObject
{
    Q_OBJECT

private slots:
    // Sales kept while the platform was out of reach go as soon as any request reaches it again,
    // without waiting for the next replay period.
    void whatWaitedGoesAsSoonAsThePlatformAnswersAgain()
    {
        Started s;
        s.counter->addLine(lineOf(*s.counter, "tea"));
        s.rig.failure = FakeResponse::closeMidway();
        s.rig.run(s.counter->send());
        QCOMPARE(s.counter->queue().size(), 1);
        QVERIFY(!s.counter->online());

        s.rig.failure.reset();
        s.rig.run(s.counter->refreshTabs());
        QVERIFY(s.counter->online());
        QTRY_VERIFY(s.counter->queue().isEmpty());
        QCOMPARE(s.rig.taken.size(), 1);
    }

    // A sale the platform does not answer in time is left to the outbox: the send ends while its
    // post is still out, the cart is the next customer's, and the sale is taken once however that
    // post ends: answered late, or its answer lost and the sale replayed with its key.
    void aSaleWithoutAnAnswerIsLeftToTheOutbox_data()
    {
        QTest::addColumn<bool>("lateAnswer");
        QTest::newRow("answered late") << true;
        QTest::newRow("answer lost, replayed") << false;
    }
    void aSaleWithoutAnAnswerIsLeftToTheOutbox()
    {
        QFETCH(bool, lateAnswer);
        Hurried h;
        QSignalSpy synced(h.counter.get(), &PosController::synced);
        h.rig.holdNewOrders();
        h.counter->setGuest("FLK10");
        h.counter->addLine(lineOf(*h.counter, "pizza"));
        auto sent = h.rig.run(h.counter->send());
        QVERIFY(sent->value && sent->value->saved());
        QCOMPARE(h.rig.server.pending().size(), 1);
        QVERIFY(h.counter->cart().isEmpty());
        QCOMPARE(h.counter->cart().guestName, QString());
        QCOMPARE(h.counter->queue().size(), 1);
        const QString key = h.counter->queue().first().opKey;
        // A replay meanwhile leaves the sale in flight alone.
        h.rig.run(h.counter->flush());
        QCOMPARE(h.rig.server.count("POST", "/organizations/r1/pos/orders"), 1);

        h.rig.releaseNewOrders(lateAnswer);
        if (!lateAnswer) {
            QTRY_VERIFY(!h.counter->online());
            QCOMPARE(h.counter->queue().size(), 1);
            h.rig.run(h.counter->flush());
        }
        QTRY_VERIFY(h.counter->queue().isEmpty());
        QCOMPARE(synced.count(), 1);
        h.rig.run(h.counter->flush());
        QCOMPARE(h.rig.taken.keys(), QStringList{key});
        QCOMPARE(h.rig.server.count("POST", "/organizations/r1/pos/orders"), lateAnswer ? 1 : 2);
        QCOMPARE(synced.count(), 1);
    }

    // A payment the platform does not answer in time is left to the outbox too, and counts as
    // pending: paying the order again would take the money twice.
    void aPaymentWithoutAnAnswerIsLeftToTheOutbox()
    {
        Hurried h;
        h.rig.server.holdAll("POST", "/organizations/{org}/pos/orders/{id}/pay");
        auto paid = h.rig.run(h.counter->pay(openOrder("t1", 7), cashPayment(45000)));
        QCOMPARE(*paid->value, std::optional<PosOrder>());
        QCOMPARE(h.rig.server.pending().size(), 1);
        QVERIFY(h.counter->hasPendingPayment("t1"));
        h.rig.server.pending().first()->respond(FakeResponse::json(posOrderJson("t1", 7)));
        QTRY_VERIFY(h.counter->queue().isEmpty());
        QVERIFY(!h.counter->hasPendingPayment("t1"));
    }
};

QTEST_GUILESS_MAIN(PosQueueSyncTest)
#include "pos_queue_sync_test.moc"
