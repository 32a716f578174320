/*
 * Tests what happens to a poll of orders on its way to an alert. NewOrderTracker checks placed
 * orders against the saved alert memory, returns those to announce and keeps the ones that should
 * ring as pending. OrderEventDetector compares a poll with what earlier polls showed and raises an
 * event once per change, so its first poll is a baseline with rules of its own; pruneSettled()
 * later removes events whose cause has passed. The current time is passed in as kNow or an offset
 * from it, while the manual clock serves only the memory. The last test picks the fine that
 * belongs to a lost order.
 */
#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_preferences.h"
#include "velmora_restaurant/orders/data/prefs_alert_memory.h"
#include "velmora_restaurant/orders/domain/restaurant_fine.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/order_event_detector.h"

#include <QJsonArray>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Fixed, so that each age and limit below is exact to the second whenever the tests run.
const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);

// Builds an order relative to kNow: the default age of 10 puts placedAt at 11:59:50, a negative
// age puts it in the future, and no age leaves it unset. The number is the id without its first
// character, so o1 has number 1.
Order order(const QString& id, OrderStatus status = OrderStatus::placed, std::optional<qint64> ageSeconds = 10)
{
    Order o;
    o.id = id;
    o.number = id.mid(1);
    o.status = status;
    // An order carries its status both as an enum and as a code, and the two must agree.
    o.statusCode = toCode(status);
    if (ageSeconds)
        o.placedAt = kNow.addSecs(-*ageSeconds);
    return o;
}

QStringList idsOf(const QList<Order>& orders)
{
    QStringList ids;
    for (const Order& o : orders)
        ids << o.id;
    return ids;
}

// A QSet has no fixed order, so its ids are sorted before they are compared with a list.
QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

// Waits for the asynchronous open while the event loop runs, and returns null on a timeout or when
// there is no value.
std::unique_ptr<PrefsAlertMemory> orderTrackingOpenMemory(Preferences& prefs, const Clock& clock)
{
    auto opened = start(PrefsAlertMemory::open(prefs, clock));
    if (!QTest::qWaitFor([&] { return opened->done; }, 15000) || !opened->value)
        return nullptr;
    return std::move(*opened->value);
}

QString kindName(AlertEventKind kind)
{
    // There is no default branch, so the compiler can warn when a new kind has no name here. The
    // empty result below is for a value outside the enum.
    switch (kind) {
    case AlertEventKind::orderScheduledSoon:
        return "scheduledSoon";
    case AlertEventKind::orderCancelled:
        return "cancelled";
    case AlertEventKind::orderNoResponse:
        return "noResponse";
    case AlertEventKind::orderLate:
        return "late";
    case AlertEventKind::noDriver:
        return "noDriver";
    case AlertEventKind::ownDeliveryAsk:
        return "ownDeliveryAsk";
    case AlertEventKind::orderReturned:
        return "returned";
    }
    return {};
}

// The events as "kind:id", in the order raised.
QStringList describe(const QList<AlertEvent>& events)
{
    QStringList out;
    for (const AlertEvent& e : events)
        out << kindName(e.kind) + ":" + e.order.id;
    return out;
}

// Works on its own copy, so one base order can be given several driver states.
Order withDriver(Order o, DriverStatus status)
{
    o.type = OrderType::delivery;
    o.driver = OrderDriver{DriverKind::velmora, std::nullopt, status, std::nullopt};
    return o;
}

} // namespace

class OrderTrackingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshnessOfANewOrder_data()
    {
        QTest::addColumn<std::optional<qint64>>("ageSeconds");
        QTest::addColumn<bool>("announced");
        QTest::newRow("30 s") << std::optional<qint64>(30) << true;
        // The limit is inclusive: an order placed at 11:58:00 is announced, one placed a second
        // earlier is not.
        QTest::newRow("exactly 120 s") << std::optional<qint64>(120) << true;
        QTest::newRow("121 s") << std::optional<qint64>(121) << false;
        // Without a placed time the order counts as new, so a missing field cannot silence an
        // announcement.
        QTest::newRow("placed time unknown") << std::optional<qint64>() << true;
        QTest::newRow("placed ahead of the clock") << std::optional<qint64>(-30) << true;
    }

    void freshnessOfANewOrder()
    {
        QFETCH(std::optional<qint64>, ageSeconds);
        QFETCH(bool, announced);
        ManualClock clock;
        MemoryPreferences store;
        auto memory = orderTrackingOpenMemory(store, clock);
        QVERIFY(memory);
        NewOrderTracker tracker(*memory);

        const QList<Order> poll{order("o1", OrderStatus::placed, ageSeconds)};
        QCOMPARE(idsOf(tracker.update(poll, kNow)), announced ? QStringList{"o1"} : QStringList{});
        // Rings either way, is recorded once, and the next poll announces nothing more.
        QVERIFY(tracker.hasPending() && tracker.pending().contains("o1"));
        QVERIFY(memory->contains("o1") && !memory->isMuted("o1"));
        // For the 30 s row the order is now 35 s old and would still count as fresh. It is the
        // memory's record that stops a second announcement.
        QVERIFY(tracker.update(poll, kNow.addSecs(5)).isEmpty());
        // Announcing and ringing are separate: the order still rings until it is acknowledged or
        // leaves the placed state.
        QCOMPARE(tracker.pendingCount(), 1);
    }

    void realisticPollAcrossARestart()
    {
        ManualClock clock;
        MemoryPreferences store;
        QList<Order> placed;
        for (const QJsonValue& json : demoOrderPoll(kNow, 100)) {
            const Order o = Order::fromJson(json.toObject());
            if (o.status == OrderStatus::placed)
                placed << o;
        }
        // Guards against a demo poll so small that the checks below prove little: one order is
        // acknowledged, and others must be left to ring.
        QVERIFY2(placed.size() >= 3, "the demo poll should hold several placed orders");
        QStringList expectedFresh;
        for (const Order& o : placed) {
            // Restates the freshness rule separately from the tracker: an unknown time, a future
            // time (negative seconds) and an age up to 120 s all count as fresh.
            if (!o.placedAt || o.placedAt->secsTo(kNow) <= 120)
                expectedFresh << o.id;
        }

        QString acknowledged;
        {
            // The tracker refers to this memory and is declared after it, so it is destroyed
            // first. The memory then saves on destruction, which is what the reopened one below
            // reads.
            auto memory = orderTrackingOpenMemory(store, clock);
            NewOrderTracker tracker(*memory);
            QCOMPARE(idsOf(tracker.update(placed, kNow)), expectedFresh);
            // Orders too old to be announced are pending as well, so the count covers all placed
            // orders and not just the fresh ones.
            QCOMPARE(tracker.pendingCount(), placed.size());
            acknowledged = placed.first().id;
            tracker.acknowledge(acknowledged);
            QCOMPARE(tracker.pendingCount(), placed.size() - 1);
        }

        // A restart an hour later: nothing is announced again; the acknowledged order stays silent,
        // the others ring again.
        clock.advanceMs(3'600'000);
        // An hour is well within the memory's one-day limit, so no entry expires on reopening.
        auto memory = orderTrackingOpenMemory(store, clock);
        NewOrderTracker tracker(*memory);
        QVERIFY(tracker.update(placed, kNow.addSecs(3600)).isEmpty());
        // Acknowledging was saved as a mute, and a muted order does not become pending again.
        QCOMPARE(tracker.pendingCount(), placed.size() - 1);
        QVERIFY(!tracker.pending().contains(acknowledged));

        // Acknowledging everything must mute each order in the memory, not just empty the pending
        // set, or the next poll would ring them again.
        tracker.acknowledgeAll();
        QVERIFY(!tracker.hasPending());
        for (const Order& o : placed)
            QVERIFY(memory->isMuted(o.id));
    }

    void ordersThatLeavePlacedAreForgotten()
    {
        ManualClock clock;
        MemoryPreferences store;
        auto memory = orderTrackingOpenMemory(store, clock);
        NewOrderTracker tracker(*memory);
        QCOMPARE(idsOf(tracker.update({order("o1"), order("o2")}, kNow)), QStringList({"o1", "o2"}));
        QCOMPARE(sorted(tracker.pending()), QStringList({"o1", "o2"}));

        // o1 was accepted: it stops ringing. Should it come back as placed, the memory knows it.
        QVERIFY(tracker.update({order("o2")}, kNow).isEmpty());
        QCOMPARE(sorted(tracker.pending()), QStringList({"o2"}));
        QVERIFY(tracker.update({order("o1"), order("o2")}, kNow).isEmpty());
        // Leaving the poll is not an acknowledgement: o1 was never muted, so it rings again when
        // it returns, though without a new announcement.
        QCOMPARE(sorted(tracker.pending()), QStringList({"o1", "o2"}));
    }

    void memoryThatCannotBeSavedStillTracks()
    {
        ManualClock clock;
        MemoryPreferences store;
        // Here the store can be opened but refuses writes, so the tracker has to rely on what the
        // memory holds for this run.
        store.failWrites = true;
        auto memory = orderTrackingOpenMemory(store, clock);
        NewOrderTracker tracker(*memory);
        QCOMPARE(idsOf(tracker.update({order("o1")}, kNow)), QStringList{"o1"});
        QVERIFY(tracker.update({order("o1")}, kNow).isEmpty());
        tracker.acknowledge("o1");
        QVERIFY(!tracker.hasPending());
    }

    // Each kind of event, raised once by the poll that shows it, with its tone.
    void eachEventOnce_data()
    {
        QTest::addColumn<QList<Order>>("before");
        QTest::addColumn<QList<Order>>("after");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("tone");

        // A cancellation is a change from the previous poll, so this row needs the order in a live
        // state beforehand.
        Order cancelled = order("o1", OrderStatus::cancelled);
        QTest::newRow("cancelled") << QList<Order>{order("o1", OrderStatus::accepted)} << QList<Order>{cancelled}
                                   << "cancelled:o1" << int(AlertTone::cancelled);
        // The same cancelled status with this reason code becomes a noResponse event instead of a
        // cancelled one, with the same tone.
        Order lost = cancelled;
        lost.rejectReasonCode = "NO_RESPONSE";
        QTest::newRow("no response") << QList<Order>{order("o1")} << QList<Order>{lost} << "noResponse:o1"
                                     << int(AlertTone::cancelled);

        Order late = order("o1", OrderStatus::accepted);
        // One second past the estimate is enough to be late.
        late.estimatedReadyAt = kNow.addSecs(-1);
        QTest::newRow("late") << QList<Order>{} << QList<Order>{late} << "late:o1" << int(AlertTone::late);

        Order soon = order("o1", OrderStatus::accepted);
        // Exactly 1800 s ahead is within the 30-minute limit; scheduledAndCancelledBounds() shows
        // that 1801 s is not.
        soon.scheduledFor = kNow.addSecs(1800);
        QTest::newRow("scheduled soon, 30 min")
            << QList<Order>{} << QList<Order>{soon} << "scheduledSoon:o1" << int(AlertTone::scheduled);

        const Order searching = withDriver(order("o1", OrderStatus::accepted), DriverStatus::searching);
        QTest::newRow("no driver") << QList<Order>{searching}
                                   << QList<Order>{withDriver(searching, DriverStatus::noDriver)} << "noDriver:o1"
                                   << int(AlertTone::reminder);

        Order asking = order("o1", OrderStatus::ready);
        asking.ownDeliveryAsk = true;
        QTest::newRow("own delivery asked")
            << QList<Order>{} << QList<Order>{asking} << "ownDeliveryAsk:o1" << int(AlertTone::reminder);

        // This return has no resolvedAt. It is still raised, because the age of a return matters
        // only on the first poll.
        Order returned = order("o1", OrderStatus::pickedUp);
        returned.returnTo = "RESTAURANT";
        QTest::newRow("returned") << QList<Order>{} << QList<Order>{returned} << "returned:o1"
                                  << int(AlertTone::reminder);
    }

    void eachEventOnce()
    {
        QFETCH(QList<Order>, before);
        QFETCH(QList<Order>, after);
        QFETCH(QString, expected);
        QFETCH(int, tone);

        OrderEventDetector detector;
        // Uses up the first poll, whose rules would keep most events silent. An empty list is
        // enough for that.
        detector.examine(before, kNow);
        QVERIFY(!detector.isFirstPoll());
        const QList<AlertEvent> events = detector.examine(after, kNow);
        // Exactly one event is expected, so a lost order must not be reported as cancelled as
        // well.
        QCOMPARE(describe(events), QStringList{expected});
        QCOMPARE(int(events.first().tone()), tone);
        QCOMPARE(events.first().order, after.first());
        // The detector leaves the fine unset, and awaitsFine() tells which events still need one:
        // of these rows, only noResponse.
        QVERIFY(!events.first().fineMinor);
        QCOMPARE(OrderEventDetector::awaitsFine(events.first()), expected.startsWith("noResponse"));
        // A late or soon-due order is still in that state ten seconds later, so the detector has
        // to remember what it already raised.
        QCOMPARE(describe(detector.examine(after, kNow.addSecs(10))), QStringList{});
    }

    // On the first poll there is nothing to compare with, so old news must not sound: of the eight
    // orders only the open question and the recent return are raised.
    void firstPollOnlyAsksAndRecentReturns()
    {
        Order cancelled = order("c", OrderStatus::cancelled);
        Order late = order("l", OrderStatus::accepted);
        late.estimatedReadyAt = kNow.addSecs(-600);
        Order soon = order("s", OrderStatus::accepted);
        soon.scheduledFor = kNow.addSecs(600);
        const Order noDriver = withDriver(order("d", OrderStatus::accepted), DriverStatus::noDriver);
        Order asking = order("a", OrderStatus::ready);
        asking.ownDeliveryAsk = true;
        Order recentReturn = order("r1", OrderStatus::pickedUp);
        recentReturn.returnTo = "RESTAURANT";
        // 10'800 s is the inclusive limit; the next return, resolved one second earlier, stays
        // silent.
        recentReturn.resolvedAt = kNow.addSecs(-10'800); // exactly 3 h: still recent
        Order oldReturn = recentReturn;
        oldReturn.id = "r2";
        oldReturn.resolvedAt = kNow.addSecs(-10'801);
        Order undatedReturn = recentReturn;
        undatedReturn.id = "r3";
        // A return without a date cannot be shown to be recent, so the first poll does not raise
        // it.
        undatedReturn.resolvedAt.reset();

        const QList<Order> poll{cancelled, late, soon, noDriver, asking, recentReturn, oldReturn, undatedReturn};
        OrderEventDetector detector;
        QVERIFY(detector.isFirstPoll());
        QCOMPARE(describe(detector.examine(poll, kNow)), QStringList({"ownDeliveryAsk:a", "returned:r1"}));
        // What the first poll noted silently is never raised later either.
        QCOMPARE(describe(detector.examine(poll, kNow.addSecs(30))), QStringList{});
    }

    // Five polls of one order give two events: the first poll is only the baseline, the second
    // raises noDriver, the third repeats the state and stays silent, the fourth goes back to
    // searching, and the fifth raises it again.
    void noDriverAgainAfterASearch()
    {
        const Order base = order("o1", OrderStatus::ready);
        OrderEventDetector detector;
        QStringList raised;
        for (const DriverStatus status : {DriverStatus::searching, DriverStatus::noDriver, DriverStatus::noDriver,
                                          DriverStatus::searching, DriverStatus::noDriver}) {
            // A poll without events appends an empty list and leaves no trace, so the result
            // counts only real events.
            raised << describe(detector.examine({withDriver(base, status)}, kNow));
        }
        QCOMPARE(raised, QStringList({"noDriver:o1", "noDriver:o1"}));
        // An order that appears without a driver status before it counts as changed; a finished one never.
        Order done = withDriver(order("o2", OrderStatus::completed), DriverStatus::noDriver);
        // o3 has no earlier status to compare with and is raised at once, while the completed o2
        // in the same poll is not.
        QCOMPARE(describe(detector.examine({withDriver(order("o3", OrderStatus::placed), DriverStatus::noDriver), done},
                                           kNow)),
                 QStringList{"noDriver:o3"});
    }

    void scheduledAndCancelledBounds()
    {
        OrderEventDetector detector;
        // Spends the first poll on an empty list, so the silence below comes from the bounds
        // themselves and not from first-poll rules.
        detector.examine({}, kNow);
        Order far = order("far", OrderStatus::accepted);
        // One second beyond the 1800 s limit. After 60 s the remaining time is 1741 s, and the
        // order is raised.
        far.scheduledFor = kNow.addSecs(1801);
        Order due = order("due", OrderStatus::accepted);
        // An order due right now is no longer upcoming, so it raises nothing, neither in this poll
        // nor a minute later.
        due.scheduledFor = kNow;                                    // now is not before it
        Order unknownBefore = order("new", OrderStatus::cancelled); // not in the previous answer
        QCOMPARE(describe(detector.examine({far, due, unknownBefore}, kNow)), QStringList{});
        // A minute later the far one comes within 30 minutes.
        QCOMPARE(describe(detector.examine({far, due}, kNow.addSecs(60))), QStringList{"scheduledSoon:far"});
    }

    // An event goes once its order leaves the state it warns of (a late order made ready), and
    // only then; an event of an order's end stays until dismissed.
    void eventsGoWithTheirState_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<Order>>("answer");
        QTest::addColumn<bool>("kept");
        const auto as = [](OrderStatus status) { return QList<Order>{order("o1", status)}; };
        const auto driven = [](OrderStatus status, DriverStatus driver) {
            return QList<Order>{withDriver(order("o1", status), driver)};
        };
        Order asking = order("o1", OrderStatus::ready);
        asking.ownDeliveryAsk = true;
        const int late = int(AlertEventKind::orderLate);
        const int soon = int(AlertEventKind::orderScheduledSoon);
        const int noDriver = int(AlertEventKind::noDriver);
        const int ask = int(AlertEventKind::ownDeliveryAsk);
        QTest::newRow("late, still cooking") << late << as(OrderStatus::accepted) << true;
        QTest::newRow("late, made ready") << late << as(OrderStatus::ready) << false;
        // An order missing from the answer settles a warning about its state, just as a changed
        // status does.
        QTest::newRow("late, gone from the board") << late << QList<Order>{} << false;
        QTest::newRow("due soon, still accepted") << soon << as(OrderStatus::accepted) << true;
        QTest::newRow("due soon, made ready") << soon << as(OrderStatus::ready) << false;
        QTest::newRow("no driver, still none") << noDriver << driven(OrderStatus::ready, DriverStatus::noDriver)
                                               << true;
        QTest::newRow("no driver, one found") << noDriver << driven(OrderStatus::ready, DriverStatus::other) << false;
        // The driver status still says noDriver, but a completed order no longer needs one, so the
        // order's status decides.
        QTest::newRow("no driver, order completed")
            << noDriver << driven(OrderStatus::completed, DriverStatus::noDriver) << false;
        QTest::newRow("own delivery, still asking") << ask << QList<Order>{asking} << true;
        // The order is still ready, but its ask flag is no longer set, and that alone settles the
        // question.
        QTest::newRow("own delivery, answered") << ask << as(OrderStatus::ready) << false;
        QTest::newRow("own delivery, picked up") << ask << as(OrderStatus::pickedUp) << false;
        // A cancelled order may be gone from the answer altogether, so here its absence must not
        // remove the event.
        QTest::newRow("cancelled") << int(AlertEventKind::orderCancelled) << QList<Order>{} << true;
        QTest::newRow("lost") << int(AlertEventKind::orderNoResponse) << as(OrderStatus::cancelled) << true;
        QTest::newRow("returned") << int(AlertEventKind::orderReturned) << as(OrderStatus::completed) << true;
    }
    void eventsGoWithTheirState()
    {
        QFETCH(int, kind);
        QFETCH(QList<Order>, answer);
        QFETCH(bool, kept);
        // The second event is a control: o2 is late and stays accepted in the answer, so it must
        // survive whatever happens to the event for o1.
        QList<AlertEvent> events{{AlertEventKind(kind), order("o1", OrderStatus::accepted), {}},
                                 {AlertEventKind::orderLate, order("o2", OrderStatus::accepted), {}}};
        answer.append(order("o2", OrderStatus::accepted));
        // Edits the list in place. The size is then 2 or 1, and o2 is last either way.
        OrderEventDetector::pruneSettled(events, answer);
        QCOMPARE(events.size(), kept ? 2 : 1);
        QCOMPARE(events.last().order.id, QStringLiteral("o2"));
    }

    // Among the three fines for 1042, the waived 80000 is passed over although it is the largest,
    // and 70000 is chosen over the earlier 50000. An order without a fine gives an empty result,
    // not zero.
    void fineOfALostOrder()
    {
        auto fine = [](qint64 id, qint64 number, qint64 amount, bool waived) {
            return RestaurantFine{id, number, amount, std::nullopt, waived};
        };
        const QList<RestaurantFine> fines{fine(1, 1042, 50000, false), fine(2, 77, 9900, false),
                                          fine(3, 1042, 70000, false), fine(4, 1042, 80000, true)};
        QCOMPARE(fineForOrder("1042", fines), std::optional<qint64>(70000));
        QCOMPARE(fineForOrder("77", fines), std::optional<qint64>(9900));
        QCOMPARE(fineForOrder("5", fines), std::optional<qint64>());
        // Numerically 01042 equals 1042, yet no fine may be found: the order number has to match
        // in its written form.
        QCOMPARE(fineForOrder("01042", fines), std::optional<qint64>());
    }
};

// No window is needed, but opening and saving the memory depend on the event loop this provides.
QTEST_GUILESS_MAIN(OrderTrackingTest)
#include "order_tracking_test.moc"
