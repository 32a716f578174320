#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tests/restaurant/orders/orders_controller/orders_rig.h"
#include "tests/support/async_test.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/loop_pauses.h"
#include "tests/support/loop_second.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/orders/data/alert_memory.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(velmora::OrdersError)

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

FakeResponse failure(int status)
{
    if (status == 0)
        return FakeResponse::closeMidway();
    if (status == 200) // an answer that cannot be read: a captive portal's sign-in page
        return FakeResponse::raw(200, "<html><body>Wi-Fi login</body></html>", "text/html");
    return FakeResponse::error(status, "ERR_" + QString::number(status));
}

// The demo poll's 100 orders, each with `linesPerOrder` lines (the demo's own, repeated with ids of
// their own): at 350 lines an answer of several MB, as a platform may send for a very busy restaurant.
QJsonArray longOrderPoll(int linesPerOrder)
{
    QJsonArray orders;
    int lineId = 0;
    for (const QJsonValue& value : demoOrderPoll(kNow)) {
        QJsonObject order = value.toObject();
        const QJsonArray own = order.value("lines").toArray();
        QJsonArray lines;
        while (lines.size() < linesPerOrder) {
            for (const QJsonValue& line : own) {
                QJsonObject copy = line.toObject();
                copy["lineId"] = ++lineId;
                lines.append(copy);
            }
        }
        order["lines"] = lines;
        orders.append(order);
    }
    return orders;
}

// What reading an answer on the UI thread would cost: the orders built from its text.
void readOnTheUiThread(const QByteArray& body)
{
    QList<Order> orders;
    for (const QJsonValue& value : QJsonDocument::fromJson(body).array())
        orders.append(Order::fromJson(value.toObject()));
    QVERIFY(!orders.isEmpty());
}

} // namespace

class OrdersControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void resolvesRestaurant_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none selected: the first") << QString() << "r-1";
        QTest::newRow("selected") << "r-2"
                                  << "r-2";
        QTest::newRow("unknown selected: the first") << "r-9"
                                                     << "r-1";
    }

    void resolvesRestaurant()
    {
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        OrdersRig rig(selected);
        QVERIFY(rig.orders->loading());
        QVERIFY(rig.refresh());
        QVERIFY(rig.orders->restaurant());
        QCOMPARE(rig.orders->restaurant()->id, expected);
        QCOMPARE(rig.orders->restaurants().size(), 2);
        QCOMPARE(rig.server.count("GET", "/organizations/" + expected + "/orders"), 1);
        QVERIFY(!rig.orders->loading());
        QCOMPARE(rig.orders->error(), OrdersError::none);
        // The restaurant is resolved once.
        QVERIFY(rig.refresh());
        QCOMPARE(rig.server.count("GET", kMine), 1);
    }

    void noRestaurantStopsPolling()
    {
        OrdersRig rig;
        rig.server.on("GET", kMine, FakeResponse::json(QJsonArray{}));
        rig.orders->start();
        QTRY_VERIFY(rig.orders->isStopped());
        QCOMPARE(rig.orders->error(), OrdersError::noRestaurant);
        QVERIFY(!rig.orders->loading());
        // Nothing more is sent: nothing is under way and no poll waits on the timer.
        QVERIFY(waitUntilIdle(rig.client));
        QVERIFY(!rig.orders->pollScheduled());
        QCOMPARE(rig.server.count("GET", kMine), 1);
        QCOMPARE(rig.server.requests().size(), 1);
    }

    void backOffOnFailuresAndResetOnSuccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<OrdersError>("shown");
        // The status each failed poll reports for the connection state.
        QTest::addColumn<int>("reported");
        QTest::newRow("server error") << 500 << OrdersError::load << 500;
        QTest::newRow("no answer") << 0 << OrdersError::network << 0;
        // No orders can come through a page that is not the platform's: a poll without an answer.
        QTest::newRow("unreadable answer") << 200 << OrdersError::load << 0;
    }

    // Waits of seconds land on a second of the event loop's clock, with the screens' tick, from
    // wherever in the second the poll ended; shorter ones are kept as they are.
    void pollsLandOnTheSecond_data()
    {
        QTest::addColumn<int>("baseMs");
        QTest::newRow("seconds") << 5000;
        QTest::newRow("a minute") << 60000;
        QTest::newRow("short wait") << 400;
    }

    void pollsLandOnTheSecond()
    {
        QFETCH(int, baseMs);
        OrdersRig rig;
        OrdersController orders(rig.api, rig.reads.reads(), {}, rig.tracker, rig.clock,
                                OrdersController::Timing{std::chrono::milliseconds(baseMs), 15s});
        const qint64 delay = orders.nextDelay().count();
        QVERIFY2(waitsForTheSecond(delay, baseMs), qPrintable(QString::number(delay)));
    }

    void backOffOnFailuresAndResetOnSuccess()
    {
        QFETCH(int, status);
        QFETCH(OrdersError, shown);
        QFETCH(int, reported);
        OrdersRig rig;
        QSignalSpy polled(rig.orders.get(), &OrdersController::polled);
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "ACCEPTED")}));
        QVERIFY(rig.refresh());
        QCOMPARE(rig.orders->nextDelay(), 40ms);
        QCOMPARE(polled.takeFirst().first().toInt(), 200);

        rig.server.on("GET", kOrders, failure(status));
        const QList<std::chrono::milliseconds> delays{40ms, 80ms, 120ms, 120ms};
        for (int i = 0; i < delays.size(); ++i) {
            QVERIFY(rig.refresh());
            QCOMPARE(rig.orders->failures(), i + 1);
            QCOMPARE(rig.orders->nextDelay(), delays[i]);
            // Two failures leave the board as it was; the third shows the error.
            QCOMPARE(rig.orders->error(), i < 2 ? OrdersError::none : shown);
            QCOMPARE(rig.orders->active().size(), 1);
            QCOMPARE(polled.size(), 1);
            QCOMPARE(polled.takeFirst().first().toInt(), reported);
        }

        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{}));
        QVERIFY(rig.refresh());
        QCOMPARE(rig.orders->error(), OrdersError::none);
        QCOMPARE(rig.orders->nextDelay(), 40ms);
        QVERIFY(rig.orders->active().isEmpty());
    }

    void timerKeepsPolling()
    {
        OrdersRig rig;
        rig.orders->start();
        QTRY_VERIFY(rig.polls() >= 3);
        rig.orders->dispose();
        // A poll already on its way may still land; after that, nothing more is sent: no poll waits
        // on the timer.
        QVERIFY(waitUntilIdle(rig.client));
        const int polls = rig.polls();
        QVERIFY(!rig.orders->pollScheduled());
        drainPostedEvents();
        QCOMPARE(rig.polls(), polls);
        QCOMPARE(requestsUnderWay(rig.client), 0);
    }

    // The client refreshes the session on a 401 and retries; a 401 that survives the refresh must
    // not stop polling, or the board freezes and no new order rings again.
    void unauthorizedAfterRefreshKeepsPolling()
    {
        OrdersRig rig;
        QSignalSpy resolved(rig.orders.get(), &OrdersController::restaurantResolved);
        QSignalSpy polled(rig.orders.get(), &OrdersController::polled);
        rig.server.on("POST", "/auth/refresh",
                      FakeResponse::json(QJsonObject{{"accessToken", "access-2"}, {"refreshToken", "refresh-2"}}));
        rig.server.on("GET", kOrders, FakeResponse::error(401, "UNAUTHORIZED"));

        rig.orders->start();
        QTRY_VERIFY(rig.polls() >= 4);
        QVERIFY(rig.server.count("POST", "/auth/refresh") >= 1);
        QVERIFY(!rig.orders->isStopped());
        QCOMPARE(rig.orders->error(), OrdersError::load);
        QVERIFY(!rig.orders->loading());
        QCOMPARE(rig.orders->nextDelay(), 120ms);
        QCOMPARE(resolved.size(), 1);
        QCOMPARE(resolved.first().first().toString(), QStringLiteral("r-1"));
        // Every poll reports its status: the connection decides that a 401 is not an outage.
        QTRY_VERIFY(polled.size() >= 2);
        for (const QList<QVariant>& report : polled)
            QCOMPARE(report.first().toInt(), 401);

        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
        QTRY_COMPARE(rig.orders->active().size(), 1);
        QCOMPARE(rig.orders->error(), OrdersError::none);
        QCOMPARE(rig.orders->nextDelay(), 40ms);
        QCOMPARE(rig.fresh, QList<QString>{"o-1"});
        rig.orders->dispose();
    }

    // The board of a realistic poll: live orders plus deliveries carried by the restaurant's own
    // driver, which are listed among the ready ones.
    void boardOfTheDemoPoll()
    {
        OrdersRig rig;
        const QJsonArray poll = demoOrderPoll(kNow);
        rig.server.on("GET", kOrders, FakeResponse::json(poll));
        QVERIFY(rig.refresh());

        QList<Order> all;
        for (const QJsonValue& value : poll)
            all.append(Order::fromJson(value.toObject()));
        QList<QString> expected;
        int ownOnTheWay = 0;
        for (const Order& o : all) {
            const bool live =
                o.status == OrderStatus::placed || o.status == OrderStatus::accepted || o.status == OrderStatus::ready;
            if (live || o.ownOnTheWay())
                expected.append(o.id);
            ownOnTheWay += o.ownOnTheWay() ? 1 : 0;
        }
        QList<QString> board;
        for (const Order& o : rig.orders->active())
            board.append(o.id);
        QCOMPARE(board, expected);
        QVERIFY(expected.size() < all.size());
        QVERIFY(ownOnTheWay > 0);

        int readyOrOwn = 0;
        for (const Order& o : rig.orders->active())
            readyOrOwn += (o.status == OrderStatus::ready || o.ownOnTheWay()) ? 1 : 0;
        QCOMPARE(rig.orders->byStatus(OrderStatus::ready).size(), readyOrOwn);
        QCOMPARE(rig.orders->pendingOrders().size(), rig.orders->alertCount());
        QVERIFY(rig.orders->hasAlert());
    }

    void secondActionOnBusyOrderIsRefused()
    {
        OrdersRig rig;
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
        QVERIFY(rig.refresh());
        rig.server.holdAll("POST", "/orders/{id}/accept");

        auto first = start(rig.orders->accept("o-1", 15));
        QVERIFY(rig.orders->isBusy("o-1"));
        auto second = start(rig.orders->accept("o-1", 15));
        QVERIFY(second->done);
        QCOMPARE(second->value, std::optional<bool>(false));
        auto other = start(rig.orders->markReady("o-1"));
        QVERIFY(other->done);
        QCOMPARE(other->value, std::optional<bool>(false));

        QTRY_COMPARE(rig.server.pending().size(), 1);
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "ACCEPTED")}));
        rig.server.pending().first()->respond(FakeResponse::json(orderJson("o-1", "ACCEPTED")));
        VM_AWAIT(first);
        QCOMPARE(first->value, std::optional<bool>(true));
        QVERIFY(rig.orders->busy().isEmpty());
        QCOMPARE(rig.accepted, QList<QString>{"o-1"});
        QCOMPARE(rig.server.count("POST", "/orders/o-1/accept"), 1);
        QCOMPARE(rig.server.count("POST", "/orders/o-1/ready"), 0);
        // The refresh after the action shows the new state.
        QCOMPARE(rig.orders->find("o-1")->status, OrderStatus::accepted);
    }

    // A poll already on its way when an action is answered may bring the board from before it: the
    // action ends on a poll sent after its answer, so what it changed shows (and an accepted order's
    // receipt is printed only while the order is really still on the board).
    void anActionEndsOnAPollSentAfterIt()
    {
        OrdersRig rig;
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
        QVERIFY(rig.refresh());
        rig.server.holdAll("POST", "/orders/{id}/accept");
        rig.server.holdAll("GET", kOrders);
        auto accepting = start(rig.orders->accept("o-1", 15));
        auto polling = start(rig.orders->refresh());
        QTRY_COMPARE(rig.server.pending().size(), 2);

        // The request of `method` held open now (a slow machine may have sent a read again).
        std::shared_ptr<PendingReply> reply;
        const auto held = [&rig, &reply](const QByteArray& method) {
            reply.reset();
            for (const auto& pending : rig.server.pending()) {
                if (pending->isOpen() && pending->request().method == method)
                    reply = pending;
            }
            return reply != nullptr;
        };
        QTRY_VERIFY(held("POST"));
        reply->respond(FakeResponse::json(orderJson("o-1", "COMPLETED")));
        QTRY_VERIFY(!held("POST"));
        // The poll sent before the accept was answered still sees the order placed.
        QTRY_VERIFY(held("GET"));
        reply->respond(FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
        VM_AWAIT(polling);
        QTRY_VERIFY(held("GET"));
        QVERIFY(!accepting->done);
        reply->respond(FakeResponse::json(QJsonArray{}));
        VM_AWAIT(accepting);
        QCOMPARE(accepting->value, std::optional<bool>(true));
        QVERIFY(!rig.orders->find("o-1"));
    }

    // A poll whose answer is the one before changes nothing: listeners hear of nothing, unless
    // time alone raised an event or the poll ended an error.
    void onlyChangesNotify()
    {
        OrdersRig rig;
        QJsonObject late = orderJson("o-2", "ACCEPTED");
        late["estimatedReadyAt"] = kNow.addSecs(60).toString(Qt::ISODate);
        const QJsonArray answer{orderJson("o-1", "PLACED"), late};
        rig.server.on("GET", kOrders, FakeResponse::json(answer));
        QSignalSpy changes(rig.orders.get(), &OrdersController::changed);
        QSignalSpy polled(rig.orders.get(), &OrdersController::polled);
        QVERIFY(rig.refresh());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(rig.orders->active().size(), 2);

        QVERIFY(rig.refresh());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(polled.size(), 2); // every poll still counts for the connection

        // The same answer once the preparation is late: the event is raised all the same.
        rig.clock.advanceMs(120'000);
        QVERIFY(rig.refresh());
        QCOMPARE(changes.size(), 2);
        QCOMPARE(rig.raised.size(), 1);
        QCOMPARE(rig.raised.first().kind, AlertEventKind::orderLate);

        // Failures below the threshold show nothing; the error, and its end, notify.
        rig.server.on("GET", kOrders, FakeResponse::error(503, "DOWN"));
        QVERIFY(rig.refresh());
        QVERIFY(rig.refresh());
        QCOMPARE(changes.size(), 2);
        QVERIFY(rig.refresh());
        QCOMPARE(changes.size(), 3);
        QCOMPARE(rig.orders->error(), OrdersError::load);
        QVERIFY(rig.refresh());
        QCOMPARE(changes.size(), 3);
        rig.server.on("GET", kOrders, FakeResponse::json(answer));
        QVERIFY(rig.refresh());
        QCOMPARE(changes.size(), 4);
        QCOMPARE(rig.orders->error(), OrdersError::none);

        // A changed answer rebuilds the board.
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{late}));
        QVERIFY(rig.refresh());
        QCOMPARE(changes.size(), 5);
        QCOMPARE(rig.orders->active().size(), 1);
    }

    // A poll whose answer is several MB is read while the window keeps answering, neither when the
    // answer is new nor when it comes again unchanged, which rebuilds nothing: no pause of the event
    // loop (a 10 ms timer keeps track) reaches half of what reading that answer on the UI thread
    // takes on this machine now.
    void longAnswersKeepTheWindowAnswering()
    {
        // Reading several MB under the sanitizers on a busy machine takes seconds.
        constexpr int kLongWait = 120'000;
        // The loop's longest pause while a board takes the demo poll, new and then unchanged, is the
        // yardstick: its orders' own work on the UI thread is part of every poll. The answer grows
        // until reading it on the UI thread would freeze the window ten times as long (or
        // reaches the several MB of a very busy restaurant), so that a window that froze while the
        // answer is read could not pass for one that kept answering, on a fast or a loaded machine.
        qint64 ordinaryPause = 0;
        {
            OrdersRig demo;
            demo.server.on("GET", kOrders, FakeResponse::json(demoOrderPoll(kNow)));
            LoopPauses pauses;
            QVERIFY(demo.refresh(kLongWait));
            QVERIFY(demo.refresh(kLongWait));
            ordinaryPause = std::max<qint64>(1, pauses.stop());
            QVERIFY(waitUntilIdle(demo.client));
        }
        OrdersRig rig;
        QJsonArray poll;
        QByteArray body;
        for (int lines = 10;; lines *= 2) {
            poll = longOrderPoll(std::min(lines, 350));
            body = QJsonDocument(poll).toJson(QJsonDocument::Compact);
            QElapsedTimer reading;
            reading.start();
            readOnTheUiThread(body);
            if (reading.elapsed() > 10 * ordinaryPause || lines >= 350)
                break;
        }
        rig.server.on("GET", kOrders, FakeResponse::raw(200, body, "application/json"));
        QSignalSpy changes(rig.orders.get(), &OrdersController::changed);
        QSignalSpy polled(rig.orders.get(), &OrdersController::polled);

        LoopPauses first;
        QVERIFY(rig.refresh(kLongWait));
        const qint64 firstPause = first.stop();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(rig.orders->error(), OrdersError::none);
        QList<Order> live;
        for (const QJsonValue& value : poll) {
            const Order order = Order::fromJson(value.toObject());
            if (order.status == OrderStatus::placed || order.status == OrderStatus::accepted ||
                order.status == OrderStatus::ready || order.ownOnTheWay())
                live.append(order);
        }
        QCOMPARE(rig.orders->active(), live);
        QCOMPARE(rig.orders->active().first().lines.size(), poll.first()["lines"].toArray().size());

        LoopPauses second;
        QVERIFY(rig.refresh(kLongWait));
        const qint64 secondPause = second.stop();
        QCOMPARE(polled.size(), 2);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(rig.orders->active(), live);

        // The next change replaces the whole board, and the long answer before it is let go.
        QJsonArray movedOn;
        for (const QJsonValue& value : poll) {
            QJsonObject order = value.toObject();
            if (order["id"] == live.first().id)
                order["status"] = "REJECTED";
            movedOn.append(order);
        }
        rig.server.on("GET", kOrders, FakeResponse::json(movedOn));
        LoopPauses third;
        QVERIFY(rig.refresh(kLongWait));
        const qint64 thirdPause = third.stop();
        QCOMPARE(changes.size(), 2);
        QCOMPARE(rig.orders->active(), live.mid(1));

        const qint64 onTheUiThread = frozenFor([&body] { readOnTheUiThread(body); });
        qInfo().noquote() << QStringLiteral("answer %1 bytes, read on the UI thread in %2 ms; longest pause: demo "
                                            "poll %3 ms, new %4 ms, unchanged %5 ms, changed %6 ms")
                                 .arg(body.size())
                                 .arg(onTheUiThread)
                                 .arg(ordinaryPause)
                                 .arg(firstPause)
                                 .arg(secondPause)
                                 .arg(thirdPause);
        for (const qint64 pause : {firstPause, secondPause, thirdPause})
            QVERIFY2(pause * 2 < onTheUiThread, QByteArray::number(pause) + " ms");
    }

    // An accept whose answer never came, or came unreadable, may have been taken: the order is
    // treated as accepted (the receipt prints) once a poll shows it accepted, and only then; a
    // clear refusal ends the wait.
    void acceptWithoutAnAnswerSettlesOnAPoll_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<int>("acceptedAfter");
        QTest::addColumn<bool>("stillPending");
        QTest::newRow("lost, then accepted") << FakeResponse::closeMidway() << "ACCEPTED" << 1 << false;
        QTest::newRow("unreadable, then accepted") << FakeResponse::raw(200, "<html>") << "ACCEPTED" << 1 << false;
        QTest::newRow("gateway error, then accepted")
            << FakeResponse::error(504, "HTTP_504") << "ACCEPTED" << 1 << false;
        QTest::newRow("lost, still placed") << FakeResponse::closeMidway() << "PLACED" << 0 << true;
        QTest::newRow("lost, then cancelled") << FakeResponse::closeMidway() << "CANCELLED" << 0 << false;
        QTest::newRow("refused, accepted elsewhere")
            << FakeResponse::error(409, "ORDER_STATE") << "ACCEPTED" << 0 << false;
        QTest::newRow("forbidden") << FakeResponse::error(403, "FORBIDDEN") << "PLACED" << 0 << false;
    }

    void acceptWithoutAnAnswerSettlesOnAPoll()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, statusAfter);
        QFETCH(int, acceptedAfter);
        QFETCH(bool, stillPending);
        OrdersRig rig;
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
        QVERIFY(rig.refresh());
        rig.server.on("POST", "/orders/{id}/accept", answer);
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", statusAfter)}));

        auto outcome = start(rig.orders->accept("o-1", 15));
        VM_AWAIT(outcome);
        QCOMPARE(outcome->value, std::optional<bool>(false));
        QCOMPARE(rig.accepted.size(), acceptedAfter);
        // An accept the platform took shows no failure; one that it did not take says why.
        QCOMPARE(rig.orders->error() == OrdersError::none, statusAfter == "ACCEPTED" && acceptedAfter == 1);
        QVERIFY(rig.refresh()); // once
        QCOMPARE(rig.accepted.size(), acceptedAfter);
        QCOMPARE(rig.orders->pendingAccepts().contains("o-1"), stillPending);
        if (acceptedAfter)
            QVERIFY(rig.orders->find("o-1")); // what the receipt is printed from
    }

    // The wait outlives the program: after a restart the first poll that shows the order accepted
    // settles it, once; a wait older than a day is given up.
    void pendingAcceptSurvivesARestart()
    {
        MemoryPreferences store;
        {
            OrdersRig rig;
            rig.orders->loadPendingAccepts(store);
            rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
            rig.server.on("POST", "/orders/{id}/accept", FakeResponse::closeMidway());
            auto outcome = start(rig.orders->accept("o-1", 15));
            VM_AWAIT(outcome);
            QVERIFY(rig.accepted.isEmpty());
        }
        QJsonObject stored = QJsonDocument::fromJson(store.values.value("pending_accepts_v1").toByteArray()).object();
        QCOMPARE(stored.keys(), QStringList{"o-1"});
        stored["o-old"] = double(kNow.addSecs(-25 * 3600).toMSecsSinceEpoch());
        store.values.insert("pending_accepts_v1", QJsonDocument(stored).toJson());

        OrdersRig rig;
        rig.orders->loadPendingAccepts(store);
        QVERIFY(!rig.orders->pendingAccepts().contains("o-old"));
        rig.server.on("GET", kOrders,
                      FakeResponse::json(QJsonArray{orderJson("o-old", "ACCEPTED"), orderJson("o-1", "ACCEPTED")}));
        QVERIFY(rig.refresh());
        QVERIFY(rig.refresh());
        QCOMPARE(rig.accepted, QList<QString>{"o-1"});
        QVERIFY(rig.orders->pendingAccepts().isEmpty());
        QCOMPARE(store.values.value("pending_accepts_v1").toString(), QStringLiteral("{}"));
    }

    // The second try of an accept whose first answer was lost is refused because the first was
    // taken: the order is accepted here all the same, once.
    void retryRefusedBecauseTheFirstWasTaken()
    {
        OrdersRig rig;
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
        rig.server.on("POST", "/orders/{id}/accept", FakeResponse::closeMidway());
        auto first = start(rig.orders->accept("o-1", 15));
        VM_AWAIT(first);
        rig.server.on("POST", "/orders/{id}/accept", FakeResponse::error(409, "ORDER_STATE"));
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "ACCEPTED")}));
        auto second = start(rig.orders->accept("o-1", 15));
        VM_AWAIT(second);
        QVERIFY(rig.refresh());
        QCOMPARE(rig.accepted, QList<QString>{"o-1"});
    }

    void actionErrorsSurviveTheRefresh_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<OrdersError>("expected");
        QTest::newRow("no answer") << FakeResponse::closeMidway() << OrdersError::network;
        QTest::newRow("409 extension limit")
            << FakeResponse::error(409, "PREP_EXTENSION_LIMIT") << OrdersError::extendLimit;
        QTest::newRow("409 other") << FakeResponse::error(409, "ORDER_STATE") << OrdersError::orderState;
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << OrdersError::forbidden;
        QTest::newRow("404") << FakeResponse::error(404, "NOT_FOUND") << OrdersError::generic;
        QTest::newRow("400") << FakeResponse::error(400, "BAD_REQUEST") << OrdersError::generic;
        QTest::newRow("500") << FakeResponse::error(500, "HTTP_500") << OrdersError::generic;
        QTest::newRow("unreadable answer") << FakeResponse::raw(200, "not json") << OrdersError::generic;
    }

    void actionErrorsSurviveTheRefresh()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(OrdersError, expected);
        OrdersRig rig;
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "ACCEPTED")}));
        QVERIFY(rig.refresh());
        rig.server.on("POST", "/orders/{id}/extend-prep", answer);

        auto outcome = start(rig.orders->extendPrep("o-1", 10));
        VM_AWAIT(outcome);
        QCOMPARE(outcome->value, std::optional<bool>(false));
        QCOMPARE(rig.polls(), 2); // refreshed after the action, successfully
        QCOMPARE(rig.orders->error(), expected);
        QVERIFY(rig.orders->busy().isEmpty());
    }

    void eventsReachOnEventAndFinesAreLookedUp()
    {
        OrdersRig rig;
        rig.server.on("GET", "/organizations/{id}/fines",
                      FakeResponse::json(QJsonObject{
                          {"fines", QJsonArray{QJsonObject{{"id", 1}, {"orderNumber", 42}, {"amountMinor", 50000}},
                                               QJsonObject{{"id", 2}, {"orderNumber", 7}, {"amountMinor", 900}}}}}));
        rig.server.on(
            "GET", kOrders,
            FakeResponse::json(QJsonArray{orderJson("o-1", "ACCEPTED", "7"), orderJson("o-2", "PLACED", "42")}));
        QVERIFY(rig.refresh());
        QVERIFY(rig.raised.isEmpty());
        QCOMPARE(rig.fresh, QList<QString>{"o-2"});
        QCOMPARE(rig.orders->alertCount(), 1);

        QJsonObject lost = orderJson("o-2", "CANCELLED", "42");
        lost.insert("rejectReasonCode", "NO_RESPONSE");
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "CANCELLED", "7"), lost}));
        QVERIFY(rig.refresh());
        QVERIFY(rig.orders->active().isEmpty());
        QCOMPARE(rig.orders->events().size(), 2);
        // The cancellation is announced at once; the order lost by no response once its fine is known.
        QCOMPARE(rig.raised.size(), 1);
        QCOMPARE(rig.raised[0].kind, AlertEventKind::orderCancelled);
        QTRY_COMPARE(rig.raised.size(), 2);
        QCOMPARE(rig.raised[1].kind, AlertEventKind::orderNoResponse);
        QCOMPARE(rig.raised[1].fineMinor, std::optional<qint64>(50000));
        QCOMPARE(rig.orders->events()[1].fineMinor, std::optional<qint64>(50000));

        rig.orders->dismissEvent(rig.orders->events()[0]);
        QCOMPARE(rig.orders->events().size(), 1);
    }

    void disposedControllerHandsNoFineOn()
    {
        OrdersRig rig;
        rig.server.holdAll("GET", "/organizations/{id}/fines");
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "ACCEPTED")}));
        QVERIFY(rig.refresh());
        QJsonObject lost = orderJson("o-1", "CANCELLED");
        lost.insert("rejectReasonCode", "NO_RESPONSE");
        rig.server.on("GET", kOrders, FakeResponse::json(QJsonArray{lost}));
        QVERIFY(rig.refresh());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        QSignalSpy changed(rig.orders.get(), &OrdersController::changed);
        rig.orders->dispose();
        rig.server.pending().first()->respond(FakeResponse::json(QJsonObject{{"fines", QJsonArray{}}}));
        QTRY_COMPARE(requestsUnderWay(rig.client), 0);
        QVERIFY(rig.raised.isEmpty());
        QCOMPARE(changed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(OrdersControllerTest)
#include "orders_controller_test.moc"
