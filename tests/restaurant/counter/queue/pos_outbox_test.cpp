#include "tests/restaurant/counter/counter_rig.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/state/pos_outbox.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Pays `count` orders o1, o2, ... while every post gets `failure`; the keys in order.
QStringList payWhile(CounterRig& rig, PosController& counter, const FakeResponse& failure, int count = 3)
{
    rig.failure = failure;
    QStringList keys;
    for (int i = 1; i <= count; ++i) {
        auto paid = rig.run(counter.pay(openOrder(QStringLiteral("o%1").arg(i), i), cashPayment(1000 * i)));
        if (!paid->done || paid->error || *paid->value)
            return {};
        keys.append(counter.queue().last().opKey);
    }
    rig.failure.reset();
    return keys;
}

// A payment of order o1 as it waits on disk.
PendingOp waitingPayment(const QString& key)
{
    return PendingOp{key,
                     PendingOp::pay,
                     QStringLiteral("/orders/o1/pay"),
                     QJsonObject{{"opKey", key}, {"payments", cashPayment(500)}},
                     QStringLiteral("#1"),
                     QDateTime::currentDateTime(),
                     std::nullopt};
}

// The real file store, counting its writes.
class CountingStore final : public PosQueueStore
{
public:
    explicit CountingStore(std::unique_ptr<PosQueueFileStore> file) : m_file{std::move(file)} {}

    int saves{0};

    QList<PendingOp> load() override { return m_file->load(); }
    bool save(const QList<PendingOp>& ops) override
    {
        ++saves;
        return m_file->save(ops);
    }
    std::optional<StoreProblem> problem() const override { return m_file->problem(); }
    std::optional<PosQueueDamage> takeDamage() override { return m_file->takeDamage(); }

private:
    std::unique_ptr<PosQueueFileStore> m_file;
};

// The keys of the operations the store holds now, as a new counter would read them.
QStringList storedKeys(CounterRig& rig)
{
    return keysOf(rig.store()->load());
}

// An operation on order `order` whose body carries its place `seq` among that order's operations.
PendingOp operationOn(CounterRig& rig, const QString& order, int seq, const QString& kind)
{
    const QString key = QStringLiteral("k-%1-%2").arg(order).arg(seq);
    return PendingOp{key,
                     kind,
                     QStringLiteral("/orders/%1/%2").arg(order, kind == PendingOp::pay ? u"pay" : u"lines"),
                     QJsonObject{{"opKey", key}, {"seq", seq}},
                     QStringLiteral("#") + order,
                     rig.clock.now(),
                     std::nullopt,
                     0,
                     std::nullopt};
}

} // namespace

// The counter's operations that must not be lost, through the real client against the fake
// platform and the real file store.
class PosOutboxTest : public QObject
{
    Q_OBJECT

private slots:
    void offlineOperationsAreReplayedInOrder()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        QSignalSpy synced(counter.get(), &PosController::synced);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::closeMidway());
        QCOMPARE(keys.size(), 3);
        QVERIFY(!counter->online());
        QCOMPARE(keysOf(counter->queue()), keys);
        QCOMPARE(counter->queue().first().path, QStringLiteral("/orders/o1/pay"));
        QCOMPARE(counter->queue().first().label, QStringLiteral("#1"));
        // On disk, with their bodies, before anyone heard they were saved.
        const QList<PendingOp> stored = rig.store()->load();
        QCOMPARE(keysOf(stored), keys);
        for (qsizetype i = 0; i < stored.size(); ++i)
            QCOMPARE(stored.at(i).body, counter->queue().at(i).body);
        QCOMPARE(synced.count(), 0);

        rig.posted.clear();
        rig.run(counter->flush());
        QCOMPARE(rig.postedKeys(), keys);
        QVERIFY(counter->queue().isEmpty());
        QVERIFY(counter->online());
        QCOMPARE(synced.count(), 3);
        QCOMPARE(synced.at(1).at(0).value<PendingOp>().opKey, keys.at(1));
        QCOMPARE(rig.store()->load(), QList<PendingOp>());
    }

    void refusedOperationDoesNotStopTheOthersAndIsKeptUntilDismissed()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::closeMidway());
        rig.refused.insert(keys.at(1));
        rig.posted.clear();
        rig.run(counter->flush());
        QCOMPARE(rig.postedKeys(), keys);
        QVERIFY(counter->queue().isEmpty());
        QCOMPARE(counter->failed().size(), 1);
        const PendingOp refused = counter->failed().first();
        QCOMPARE(refused.opKey, keys.at(1));
        QCOMPARE(refused.err, std::optional<QString>("ORDER_CLOSED"));
        QCOMPARE(refused.body.value("payments").toArray(), cashPayment(2000));

        // Kept on disk with its body: a new counter shows it, and never sends it again.
        auto again = rig.store();
        auto next = rig.counter(*again);
        QCOMPARE(next->failed(), counter->failed());
        QVERIFY(next->queue().isEmpty());
        next.reset();
        counter->dismissFailed(refused);
        QVERIFY(counter->failed().isEmpty());
        QCOMPARE(rig.store()->load(), QList<PendingOp>());
    }

    void passingFailuresKeepTheOperationAndItsKey_data()
    {
        QTest::addColumn<FakeResponse>("failure");
        QTest::addColumn<bool>("online");
        QTest::newRow("connection dropped") << FakeResponse::closeMidway() << false;
        QTest::newRow("503") << FakeResponse::error(503, "UNAVAILABLE") << true;
        QTest::newRow("500 without a code") << FakeResponse::raw(500, "oops") << true;
        QTest::newRow("429") << FakeResponse::error(429, "RATE_LIMITED") << true;
        QTest::newRow("408") << FakeResponse::error(408, "TIMEOUT") << true;
        QTest::newRow("404 from a proxy") << FakeResponse::raw(404, "<html>") << true;
        // A captive portal's sign-in page: nothing says the platform saw the operation.
        QTest::newRow("200 from a captive portal")
            << FakeResponse::raw(200, "<html><body>Wi-Fi login</body></html>", "text/html") << false;
    }
    void passingFailuresKeepTheOperationAndItsKey()
    {
        QFETCH(FakeResponse, failure);
        QFETCH(bool, online);
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        const QStringList keys = payWhile(rig, *counter, failure, 1);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(counter->online(), online);
        QVERIFY(counter->failed().isEmpty());
        // A replay during the failure tries it a few times and keeps it.
        rig.failure = failure;
        rig.run(counter->flush());
        QCOMPARE(keysOf(counter->queue()), keys);
        QCOMPARE(rig.postedKeys(), QStringList(1 + PosOutbox::keptInARowEndsWalk, keys.first()));
        rig.failure.reset();
        rig.clock.advanceMs(std::chrono::milliseconds(PosOutbox::firstDelay).count());
        rig.run(counter->flush());
        QCOMPARE(rig.postedKeys(), QStringList(2 + PosOutbox::keptInARowEndsWalk, keys.first()));
        QVERIFY(counter->queue().isEmpty());
        QVERIFY(counter->online());
    }

    // A bad network loses some requests: the replay goes on past an operation that stays, and walks
    // the queue again while it gets operations through.
    void aReplayGoesPastAnOperationThatStays()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::closeMidway());
        rig.unavailable.insert(keys.at(1));
        rig.posted.clear();
        rig.run(counter->flush());
        // The later walks find only the one that stayed, which keeps staying: after a few attempts
        // in a row (its first one included) it waits before the next, and the replay ends. Once the
        // first went through, the others go side by side, so they may reach the platform in any order.
        QStringList posted = rig.postedKeys();
        QCOMPARE(posted.first(), keys.at(0));
        posted.sort();
        QStringList expected =
            QStringList{keys.at(0), keys.at(2)} + QStringList(PosOutbox::triesAtOnce - 1, keys.at(1));
        expected.sort();
        QCOMPARE(posted, expected);
        QCOMPARE(keysOf(counter->queue()), QStringList{keys.at(1)});
        QCOMPARE(counter->queue().first().tries, PosOutbox::triesAtOnce);
        QCOMPARE(counter->queue().first().lastErr, std::optional<QString>("UNAVAILABLE"));
        rig.unavailable.clear();
        rig.run(counter->flush());
        QCOMPARE(keysOf(counter->queue()), QStringList{keys.at(1)});
        rig.clock.advanceMs(std::chrono::milliseconds(PosOutbox::firstDelay).count());
        rig.run(counter->flush());
        QVERIFY(counter->queue().isEmpty());
    }

    // An operation that keeps failing without a refusal is tried at growing intervals, not posted
    // again and again: its tries and last error are shown, and written with the queue's next change,
    // never at a failed attempt (each write is synced on the counter's thread). A day after it was
    // made (or when the cashier says so) it is given up, kept among the refused ones until dismissed.
    void anOperationThatKeepsFailingIsSpacedOutThenGivenUp()
    {
        QCOMPARE(PosOutbox::delayAfter(PosOutbox::triesAtOnce - 1), 0ms);
        QCOMPARE(PosOutbox::delayAfter(PosOutbox::triesAtOnce), std::chrono::milliseconds(PosOutbox::firstDelay));
        QCOMPARE(PosOutbox::delayAfter(PosOutbox::triesAtOnce + 2),
                 std::chrono::milliseconds(PosOutbox::firstDelay) * 4);
        QCOMPARE(PosOutbox::delayAfter(1000), std::chrono::milliseconds(PosOutbox::delayCap));

        CounterRig rig;
        CountingStore store{rig.store()};
        auto counter = rig.counter(store);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::error(503, "UNAVAILABLE"), 2);
        // Each on disk before the cashier heard of it, and its failed first attempt wrote nothing.
        QCOMPARE(store.saves, 2);
        QCOMPARE(keysOf(rig.store()->load()), keys);
        rig.failure = FakeResponse::raw(500, "oops");
        // Replays try each a few times, then post nothing while they wait.
        for (int replay = 0; replay < 6; ++replay)
            rig.run(counter->flush());
        const int posts = rig.posted.size();
        QCOMPARE(posts, 2 * PosOutbox::triesAtOnce);
        QCOMPARE(counter->queue().first().lastErr, std::optional<QString>("HTTP_500"));
        QCOMPARE(store.saves, 2);
        QCOMPARE(keysOf(rig.store()->load()), keys);

        counter->giveUp(counter->queue().first());
        QCOMPARE(store.saves, 3);
        QCOMPARE(rig.store()->load(), counter->queue() + counter->failed());
        QCOMPARE(rig.store()->load().first().lastErr, std::optional<QString>("HTTP_500"));
        QCOMPARE(keysOf(counter->failed()), QStringList{keys.at(0)});
        QCOMPARE(counter->failed().first().err, std::optional(PendingOp::notSent));
        rig.clock.advanceMs(std::chrono::milliseconds(PosOutbox::givenUpAfter).count());
        rig.run(counter->flush());
        QCOMPARE(rig.posted.size(), posts + 1);
        QVERIFY(counter->queue().isEmpty());
        QCOMPARE(keysOf(counter->failed()), keys);
        QCOMPARE(keysOf(rig.store()->load()), keys);
        counter->dismissFailed(counter->failed().first());
        QCOMPARE(keysOf(rig.store()->load()), QStringList{keys.at(1)});
    }

    // When the platform answers again, what waited for lack of an answer goes at once; what the
    // platform itself failed keeps its delay.
    void theConnectionBackEndsTheWaitOfWhatGotNoAnswer()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        const QStringList dropped = payWhile(rig, *counter, FakeResponse::closeMidway(), 1);
        rig.failure = FakeResponse::closeMidway();
        for (int replay = 0; replay < 4; ++replay)
            rig.run(counter->flush());
        rig.failure = FakeResponse::error(503, "UNAVAILABLE");
        rig.run(counter->pay(openOrder("o9", 9), cashPayment(100)));
        const QString failing = counter->queue().last().opKey;
        for (int replay = 0; replay < 4; ++replay)
            rig.run(counter->flush());
        QCOMPARE(counter->queue().first().tries, PosOutbox::triesAtOnce);
        QCOMPARE(counter->queue().last().tries, PosOutbox::triesAtOnce);
        rig.failure.reset();
        rig.posted.clear();
        rig.run(counter->flush());
        QVERIFY(rig.posted.isEmpty());
        QVERIFY(!counter->online());

        // Its request lost again, nothing went through: the one the platform failed still waits.
        rig.lost = {true};
        rig.run(counter->refreshTabs());
        QVERIFY(counter->online());
        rig.run(counter->flush());
        QTRY_VERIFY(!counter->flushing());
        QCOMPARE(rig.postedKeys(), dropped);
        QCOMPARE(keysOf(counter->queue()), dropped + QStringList{failing});
    }

    // An operation that goes through shows the network and the platform work again: the others go
    // at once instead of after their delay. One that fails again waits its delay anew, until the
    // next operation goes through.
    void aSuccessEndsTheWaitOfTheOthers()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::error(503, "UNAVAILABLE"), 2);
        rig.failure = FakeResponse::error(503, "UNAVAILABLE");
        for (int replay = 0; replay < 6; ++replay)
            rig.run(counter->flush());
        QCOMPARE(counter->queue().first().tries, PosOutbox::triesAtOnce);
        QCOMPARE(counter->queue().last().tries, PosOutbox::triesAtOnce);
        rig.failure.reset();
        rig.unavailable.insert(keys.at(0));
        rig.posted.clear();
        rig.run(counter->flush());
        QVERIFY(rig.posted.isEmpty());

        auto paid = rig.run(counter->pay(openOrder("o9", 9), cashPayment(100)));
        QVERIFY(paid->value && paid->value->has_value());
        rig.run(counter->flush());
        QTRY_COMPARE(keysOf(counter->queue()), QStringList{keys.at(0)});
        QTRY_VERIFY(!counter->flushing());
        QVERIFY(rig.postedKeys().contains(keys.at(1)));
        QVERIFY(counter->queue().first().tries > PosOutbox::triesAtOnce);
        const qsizetype posts = rig.posted.size();
        rig.run(counter->flush());
        QCOMPARE(rig.posted.size(), posts);
    }

    // Runs of lost requests on a lossy network: one replay still empties the queue, each operation
    // taken once, instead of leaving the rest for the next period.
    void aLossyNetworkDoesNotEndTheReplay_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<bool>>("lost");
        // The first walk gets one through, then a whole walk gets nothing through.
        QTest::newRow("a fruitless walk after progress") << 5 << QList<bool>{false, true, true, true, true, true, true};
        QTest::newRow("one operation lost twice") << 1 << QList<bool>{true, true};
        QTest::newRow("two operations lost in turn") << 2 << QList<bool>{true, true, false};
    }
    void aLossyNetworkDoesNotEndTheReplay()
    {
        QFETCH(int, count);
        QFETCH(QList<bool>, lost);
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        QSignalSpy synced(counter.get(), &PosController::synced);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::closeMidway(), count);
        QCOMPARE(keys.size(), count);
        rig.lost = lost;
        rig.run(counter->flush());
        QVERIFY(counter->queue().isEmpty());
        QCOMPARE(synced.count(), count);
        QCOMPARE(rig.taken.size(), count);
        QCOMPARE(rig.store()->load(), QList<PendingOp>());
    }

    // Without a platform, a replay tries a few operations, not the whole queue.
    void anUnreachablePlatformEndsTheReplay()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::closeMidway(), 5);
        rig.posted.clear();
        rig.failure = FakeResponse::closeMidway();
        rig.run(counter->flush());
        QCOMPARE(rig.postedKeys(), keys.mid(0, PosOutbox::keptInARowEndsWalk));
        QCOMPARE(keysOf(counter->queue()), keys);
        QVERIFY(!counter->online());
    }

    void expiredSessionKeepsTheOperation()
    {
        CounterRig rig;
        rig.server.on("POST", "/auth/refresh", FakeResponse::error(401, "INVALID_REFRESH_TOKEN"));
        auto store = rig.store();
        auto counter = rig.counter(*store);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::error(401, "TOKEN_EXPIRED"), 1);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keysOf(counter->queue()), keys);
        QVERIFY(counter->failed().isEmpty());
        QCOMPARE(keysOf(rig.store()->load()), keys);
    }

    void anAnswerLostAfterTheTakingIsTakenOnce()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        rig.dropAfterTaking = true;
        auto paid = rig.run(counter->pay(openOrder("o1", 1), cashPayment(500)));
        QCOMPARE(*paid->value, std::optional<PosOrder>());
        QCOMPARE(counter->queue().size(), 1);
        rig.dropAfterTaking = false;
        rig.run(counter->flush());
        QVERIFY(counter->queue().isEmpty());
        QCOMPARE(rig.posted.size(), 2);
        QCOMPARE(rig.posted.at(0).second, rig.posted.at(1).second);
        QCOMPARE(rig.taken.size(), 1);
    }

    void aNewCounterReplaysWhatWaited()
    {
        CounterRig rig;
        QStringList keys;
        {
            auto store = rig.store();
            auto counter = rig.counter(*store);
            keys = payWhile(rig, *counter, FakeResponse::closeMidway(), 2);
            counter->dispose();
        }
        rig.posted.clear();
        auto store = rig.store();
        auto counter = rig.counter(*store);
        QCOMPARE(keysOf(counter->queue()), keys);
        rig.run(counter->start());
        QTRY_VERIFY(counter->queue().isEmpty());
        QCOMPARE(rig.postedKeys(), keys);
    }

    // Operations wait in the queue of the restaurant and the user that made them.
    void anotherRestaurantNeverReplaysThem()
    {
        CounterRig rig;
        auto storeOfR1 = rig.store("r1");
        auto r1 = rig.counter(*storeOfR1, "r1");
        const QStringList keys = payWhile(rig, *r1, FakeResponse::closeMidway(), 2);
        r1->dispose();
        rig.posted.clear();

        auto storeOfR2 = rig.store("r2");
        auto r2 = rig.counter(*storeOfR2, "r2");
        QVERIFY(r2->queue().isEmpty());
        rig.run(r2->start());
        rig.run(r2->flush());
        auto otherUser = rig.store("r1", "u2");
        QVERIFY(rig.counter(*otherUser, "r1")->queue().isEmpty());
        QVERIFY(rig.posted.isEmpty());
        QCOMPARE(keysOf(rig.store("r1")->load()), keys);
    }

    // Another user's operations waiting on this computer are counted for the cashier, never sent:
    // only the user who made them sends them.
    void anotherUsersWaitingOperationsAreCountedNotSent()
    {
        CounterRig rig;
        {
            auto theirs = rig.store("r1", "u2");
            auto counter = rig.counter(*theirs, "r1");
            payWhile(rig, *counter, FakeResponse::closeMidway(), 2);
            rig.refused.insert(counter->queue().first().opKey);
            rig.unavailable.insert(counter->queue().last().opKey);
            rig.run(counter->flush());
            QCOMPARE(counter->queue().size(), 1);
            QCOMPARE(counter->failed().size(), 1);
            counter->dispose();
            auto elsewhere = rig.store("r2", "u2");
            auto other = rig.counter(*elsewhere, "r2");
            payWhile(rig, *other, FakeResponse::closeMidway(), 1);
        }
        rig.posted.clear();
        auto mine = rig.store();
        auto counter = rig.counter(*mine);
        rig.run(counter->start());
        QCOMPARE(counter->waitingOfOthers(), 1);
        rig.run(counter->flush());
        QVERIFY(rig.posted.isEmpty());

        // Their maker signs in again and sends them: the count follows at the next replay.
        rig.unavailable.clear();
        auto theirs = rig.store("r1", "u2");
        auto maker = rig.counter(*theirs, "r1");
        rig.run(maker->flush());
        QVERIFY(maker->queue().isEmpty());
        QSignalSpy changed(counter.get(), &PosController::changed);
        rig.run(counter->flush());
        QCOMPARE(counter->waitingOfOthers(), 0);
        QVERIFY(changed.count() >= 1);
    }

    void oneOperationIsNeverInFlightTwice()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store, "r1", {1h, 20ms});
        QSignalSpy synced(counter.get(), &PosController::synced);
        rig.run(counter->start());
        rig.server.holdAll("POST", "/organizations/{org}/pos/orders/o1/pay");
        auto paying = start(counter->pay(openOrder("o1", 1), cashPayment(500)));
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // Replays come every 20 ms meanwhile, and one by hand: each posts the waiting payment of o2
        // (which fails), none the payment of o1 in flight.
        rig.failure = FakeResponse::error(503, "UNAVAILABLE");
        auto other = rig.run(counter->pay(openOrder("o2", 2), cashPayment(700)));
        QCOMPARE(*other->value, std::optional<PosOrder>());
        auto replay = start(counter->flush());
        QTRY_VERIFY(rig.server.count("POST", "/organizations/r1/pos/orders/o2/pay") >= 2);
        QCOMPARE(rig.server.pending().size(), 1);
        QCOMPARE(rig.server.count("POST", "/organizations/r1/pos/orders/o1/pay"), 1);
        rig.server.pending().first()->respond(FakeResponse::json(posOrderJson("o1", 1)));
        VM_AWAIT(paying);
        QVERIFY(paying->value->has_value());
        // Replays after the answer post a payment made since, and still not the one taken.
        other = rig.run(counter->pay(openOrder("o3", 3), cashPayment(900)));
        QTRY_VERIFY(rig.server.count("POST", "/organizations/r1/pos/orders/o3/pay") >= 2);
        QCOMPARE(rig.server.count("POST", "/organizations/r1/pos/orders/o1/pay"), 1);
        QCOMPARE(synced.count(), 1);
        QCOMPARE(counter->queue().size(), 2);
        QVERIFY(!counter->hasPendingPayment("o1"));
    }

    // A replay that began while the platform could not be reached posts one operation at a time,
    // and that post may hang on the lost connection until it times out. When the platform answers
    // again (here the tabs poll), the other operations go at once beside it, not after it.
    void aReplayGoesOnAtOnceWhenTheConnectionReturns()
    {
        // The hanging post is not given up while the test runs.
        ApiClient::Timing timing = fastCounterTiming();
        timing.requestTimeout = 1h;
        CounterRig rig(timing);
        auto store = rig.store();
        auto counter = rig.counter(*store);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::closeMidway(), 3);
        QVERIFY(!counter->online());
        rig.server.holdAll("POST", "/organizations/{org}/pos/orders/o1/pay");
        auto replay = start(counter->flush());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        rig.run(counter->refreshTabs());
        QVERIFY(counter->online());
        QTRY_COMPARE(keysOf(counter->queue()), QStringList{keys.at(0)});
        QVERIFY(rig.taken.contains(keys.at(1)) && rig.taken.contains(keys.at(2)));
        QVERIFY(!replay->done);
        const auto held = rig.server.pending().first();
        held->respond(rig.operation(held->request()));
        VM_AWAIT(replay);
        QVERIFY(!replay->error);
        QVERIFY(counter->queue().isEmpty());
        QCOMPARE(rig.taken.size(), 3);
        QCOMPARE(storedKeys(rig), QStringList());
    }

    // Each operation taken changes the open tabs and the shift, but a replay taking a long queue
    // reloads them once more after the reload under way, not once per operation: on a slow network
    // a reload for each would crowd out the operations themselves. The later answer shows.
    void aReplayReloadsTheTabsOnceMoreNotOncePerOperation()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        payWhile(rig, *counter, FakeResponse::closeMidway(), 6);
        rig.server.holdAll("GET", "/organizations/{org}/pos/orders");
        rig.server.holdAll("GET", "/organizations/{org}/pos/shifts/current");
        rig.server.clearLog();
        rig.run(counter->flush());
        QVERIFY(counter->queue().isEmpty());
        // A held request stays listed while its connection stays open: each is answered once.
        QSet<const PendingReply*> answered;
        const auto unanswered = [&] {
            QList<std::shared_ptr<PendingReply>> open;
            for (const auto& reply : rig.server.pending()) {
                if (!answered.contains(reply.get()))
                    open.append(reply);
            }
            return open;
        };
        const auto answerAll = [&](const QString& tab) {
            for (const auto& reply : unanswered()) {
                answered.insert(reply.get());
                if (reply->request().path.endsWith(u"/orders"))
                    reply->respond(FakeResponse::json(QJsonArray{posOrderJson(tab, 1, "TABLE", "T1")}));
                else
                    reply->respond(FakeResponse::json(QJsonObject{{"shift", QJsonObject{{"id", "s1"}}}}));
            }
        };
        QTRY_COMPARE(unanswered().size(), 2);
        answerAll("t-old");
        QTRY_COMPARE(unanswered().size(), 2);
        answerAll("t-new");
        QTRY_VERIFY(!counter->tabs().isEmpty() && counter->tabs().first().id == u"t-new");
        QVERIFY(waitUntilIdle(rig.client));
        QCOMPARE(rig.server.count("GET", "/organizations/r1/pos/orders"), 2);
        QCOMPARE(rig.server.count("GET", "/organizations/r1/pos/shifts/current"), 2);
    }

    void aWaitingPaymentMarksItsOrder()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        payWhile(rig, *counter, FakeResponse::closeMidway(), 1);
        QVERIFY(counter->hasPendingPayment("o1"));
        QVERIFY(!counter->hasPendingPayment("o2"));
        rig.run(counter->flush());
        QVERIFY(!counter->hasPendingPayment("o1"));
    }

    // Operations on one order reach the platform in the order they were made: a payment made while
    // the tab's addition got no answer waits behind it, however many replays the addition stays,
    // so the platform never closes the tab before it billed the addition. Other orders go on.
    void operationsOnOneOrderGoInTheOrderTheyWereMade()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        const MenuItem tea = MenuItem::fromJson(menuItemJson("tea", "drinks"));
        counter->openTab(openOrder("t1", 7));
        counter->addLine(CartLine{tea, tea.sizes.first(), {}, 2, {}});
        rig.failure = FakeResponse::closeMidway();
        auto added = rig.run(counter->send());
        QVERIFY(added->value && added->value->saved());
        const QString addition = counter->queue().first().opKey;
        rig.failure.reset();

        auto paid = rig.run(counter->pay(openOrder("t1", 7), cashPayment(45000)));
        QCOMPARE(*paid->value, std::optional<PosOrder>());
        const QString payment = counter->queue().last().opKey;
        QCOMPARE(rig.postedKeys(), QStringList{addition});
        // Another tab does not wait.
        paid = rig.run(counter->pay(openOrder("t2", 8), cashPayment(1000)));
        QVERIFY(paid->value && paid->value->has_value());
        QCOMPARE(keysOf(counter->queue()), (QStringList{addition, payment}));

        rig.posted.clear();
        rig.unavailable.insert(addition);
        rig.run(counter->flush());
        QVERIFY(!rig.postedKeys().isEmpty());
        QVERIFY(!rig.postedKeys().contains(payment));
        QCOMPARE(keysOf(counter->queue()), (QStringList{addition, payment}));

        rig.posted.clear();
        rig.unavailable.clear();
        rig.clock.advanceMs(std::chrono::milliseconds(PosOutbox::delayCap).count());
        rig.run(counter->flush());
        QCOMPARE(rig.postedKeys(), (QStringList{addition, payment}));
        QVERIFY(counter->queue().isEmpty());
    }

    // A replay posts operations of different orders side by side: answers held up on two orders
    // do not hold up a third. Answers that come together, and a sale made meanwhile, leave the
    // stored queue the same as the one in memory at every change: nothing lost, nothing twice.
    void differentOrdersGoSideBySide()
    {
        CounterRig rig;
        auto store = rig.store();
        auto counter = rig.counter(*store);
        QSignalSpy synced(counter.get(), &PosController::synced);
        const QStringList keys = payWhile(rig, *counter, FakeResponse::closeMidway(), 4);
        QCOMPARE(keys.size(), 4);
        QStringList mismatches;
        // Goes first, and with it what watches the counter.
        QObject scope;
        connect(counter.get(), &PosController::changed, &scope, [&] {
            if (storedKeys(rig) != keysOf(counter->queue() + counter->failed()))
                mismatches.append(keysOf(counter->queue()).join(' '));
        });
        rig.server.holdAll("POST", "/organizations/{org}/pos/orders/o2/pay");
        rig.server.holdAll("POST", "/organizations/{org}/pos/orders/o3/pay");
        auto replay = start(counter->flush());
        // The first goes alone and through; then o2 and o3 wait for their answers while o4 is taken.
        QTRY_VERIFY(rig.taken.contains(keys.at(3)) && rig.server.pending().size() == 2);
        QTRY_COMPARE(keysOf(counter->queue()), (QStringList{keys.at(1), keys.at(2)}));
        QVERIFY(!replay->done);

        rig.failure = FakeResponse::closeMidway();
        auto paid = rig.run(counter->pay(openOrder("o5", 5), cashPayment(500)));
        QCOMPARE(*paid->value, std::optional<PosOrder>());
        const QString later = counter->queue().last().opKey;
        rig.failure.reset();
        for (const auto& reply : rig.server.pending())
            reply->respond(rig.operation(reply->request()));
        VM_AWAIT(replay);
        QVERIFY(!replay->error);
        QVERIFY(counter->queue().isEmpty());
        QCOMPARE(storedKeys(rig), QStringList());
        QCOMPARE(mismatches, QStringList());
        QStringList syncedKeys;
        for (const QList<QVariant>& one : synced)
            syncedKeys.append(one.at(0).value<PendingOp>().opKey);
        syncedKeys.sort();
        QStringList made = keys + QStringList{later};
        made.sort();
        QCOMPARE(syncedKeys, made);
    }

    // On a network that loses requests and answers, answers some 503 and holds some up, the
    // operations of one order never overlap and are taken in the order made, while those of
    // different orders overlap.
    void oneOrderStaysInOrderUnderFailures()
    {
        CounterRig rig;
        auto store = rig.store();
        PosOutbox outbox(rig.api, QStringLiteral("r1"), *store, rig.clock);
        const QStringList orders{"t1", "t2", "t3", "t4", "t5"};
        for (int seq = 0; seq < 4; ++seq) {
            for (const QString& order : orders)
                QVERIFY(outbox.enqueue(operationOn(rig, order, seq, seq == 2 ? PendingOp::pay : PendingOp::add)));
        }
        QRandomGenerator random(38);
        // When the platform answers each order's operation at the platform now: a request of that
        // order coming before it overlaps. The same key again is the client posting again a request
        // whose connection dropped: one operation, taken once.
        QElapsedTimer clock;
        clock.start();
        QHash<QString, std::pair<QString, qint64>> answeredAt;
        QHash<QString, QList<int>> takenInTurn;
        int overlapsOnOneOrder = 0;
        QList<qint64> answersDue;
        qsizetype mostInFlight = 0;
        const auto answer = [&](const RecordedRequest& request) {
            const QString order = request.params.value("id");
            const QString key = request.object().value("opKey").toString();
            const qint64 now = clock.elapsed();
            const auto earlier = answeredAt.constFind(order);
            if (earlier != answeredAt.constEnd() && earlier->first != key && earlier->second > now)
                ++overlapsOnOneOrder;
            const int delay = int(random.bounded(10, 40));
            answeredAt.insert(order, {key, now + delay});
            answersDue.removeIf([&](qint64 due) { return due <= now; });
            answersDue.append(now + delay);
            mostInFlight = std::max(mostInFlight, answersDue.size());
            const int roll = random.bounded(100);
            if (roll < 25)
                return FakeResponse::closeMidway().after(delay);
            if (roll < 35)
                return FakeResponse::error(503, "UNAVAILABLE").after(delay);
            if (!rig.taken.contains(key))
                takenInTurn[order].append(request.object().value("seq").toInt());
            const FakeResponse taken = rig.operation(request);
            return (roll < 50 ? FakeResponse::closeMidway() : taken).after(delay);
        };
        for (const char* route :
             {"/organizations/{org}/pos/orders/{id}/lines", "/organizations/{org}/pos/orders/{id}/pay"})
            rig.server.on("POST", route, answer);
        for (int replay = 0; replay < 100 && !outbox.queue().isEmpty(); ++replay) {
            rig.run(outbox.flush());
            rig.clock.advanceMs(std::chrono::milliseconds(PosOutbox::delayCap).count());
        }
        QVERIFY(outbox.queue().isEmpty());
        QVERIFY(outbox.failed().isEmpty());
        QCOMPARE(storedKeys(rig), QStringList());
        QCOMPARE(overlapsOnOneOrder, 0);
        QVERIFY(mostInFlight > 1);
        QVERIFY(mostInFlight <= PosOutbox::inFlightAtMost);
        for (const QString& order : orders)
            QCOMPARE(takenInTurn.value(order), (QList<int>{0, 1, 2, 3}));
    }

    // Stored operations that do not read are told to the cashier until dismissed: how many, and
    // where the whole text was kept; the copy holds it, and the operations that read are replayed.
    void aDamagedQueueIsToldUntilDismissed()
    {
        CounterRig rig;
        const QByteArray text = "[" + QJsonDocument(waitingPayment("k1").toJson()).toJson() + ",42]";
        {
            QFile file(rig.storePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        auto store = rig.store();
        auto counter = rig.counter(*store);
        QCOMPARE(keysOf(counter->queue()), QStringList{"k1"});
        const std::optional<PosQueueDamage> damage = counter->queueDamage();
        QVERIFY(damage);
        QCOMPARE(damage->unread, 1);
        QCOMPARE(damage->file, rig.storePath());
        QFile kept(damage->keptAside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), text);
        QCOMPARE(counter->storageProblem(), std::optional<StoreProblem>());

        QSignalSpy changed(counter.get(), &PosController::changed);
        counter->dismissQueueDamage();
        QVERIFY(!counter->queueDamage());
        QCOMPARE(changed.count(), 1);
        rig.run(counter->flush());
        QVERIFY(counter->queue().isEmpty());
        QCOMPARE(rig.postedKeys(), QStringList{"k1"});
        QVERIFY(!counter->queueDamage());
    }

    // The cashier hears "saved" only when the operation is on disk; otherwise the failure says
    // that it was not saved, and why.
    void anOperationThatCannotBeStoredIsNotReportedSaved()
    {
        CounterRig rig;
        auto store = rig.storeOf(QueueFile::unwritable);
        auto counter = rig.counter(*store);
        rig.failure = FakeResponse::closeMidway();
        auto paid = rig.run(counter->pay(openOrder("o1", 1), cashPayment(500)));
        QCOMPARE(paid->errorAs<ActionFailure>()->kind(), ActionFailKind::network);
        QCOMPARE(paid->errorAs<ActionFailure>()->notSaved(), std::optional(StoreProblem::notWritable));
        QCOMPARE(counter->storageProblem(), std::optional(StoreProblem::notWritable));
        QVERIFY(counter->queue().isEmpty());
        QVERIFY(!counter->hasPendingPayment("o1"));
        // Online, it simply goes through.
        rig.failure.reset();
        paid = rig.run(counter->pay(openOrder("o1", 1), cashPayment(500)));
        QVERIFY(paid->value && paid->value->has_value());
    }
};

QTEST_GUILESS_MAIN(PosOutboxTest)
#include "pos_outbox_test.moc"
