/*
 * Drives TableBoardController against a fake platform and checks what polls and actions do to the
 * board, the alerts, the busy keys and the changed signal. In most tests BoardRig answers a poll
 * with its board field, so a test sets the field, polls and reads the controller. Actions start as
 * coroutines and are kept under way by a held reply or an unopened gate, which lets a test look at
 * the state in between. Only after the reply or the gate is released does it check the outcome and
 * the poll that follows.
 */
#include "tests/restaurant/counter/counter_rig.h"
#include "tests/restaurant/tables/board_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/orders/state/order_answer_flow.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <qcoro/qcorosignal.h>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// A pattern for registering answers on the fake server, with {org} standing for the id. Requests
// are counted under the real path, as in kBoardOfR1.
const QString kBoard = QStringLiteral("/organizations/{org}/table-orders/board");
const QString kBoardOfR1 = QStringLiteral("/organizations/r1/table-orders/board");
const QString kHandle = QStringLiteral("/organizations/{org}/dine-in/tables/{table}/requests/handle");

// The platform's board for the restaurant "r1", changed by the test between polls.
struct BoardRig : PlatformRig
{
    // The order of these members matters: the api uses the client and store of the base class, and
    // the controller uses the api, so each is built after what it needs and destroyed before it.
    TableOrdersApi api{client, store};
    QJsonObject board = boardJson({});
    // With an hour between ticks the controller's own timer stays out of a test, so exact request
    // counts come only from refreshes and actions.
    TableBoardController controller{api, QStringLiteral("r1"), 1h};

    BoardRig() : PlatformRig(fastCounterTiming())
    {
        signIn();
        // The handler reads board when a request arrives, so a change made between polls shows in
        // the next answer. It captures this, so the rig has to stay where it was built.
        server.on("GET", kBoard, [this](const RecordedRequest&) { return FakeResponse::json(board); });
    }

    void poll()
    {
        // Waits only for the refresh to end and does not look at its result, so tests can use it
        // for a failing poll too.
        auto done = start(controller.refresh());
        QTRY_VERIFY_WITH_TIMEOUT(done->done, 10000);
    }
};

// An answer of the orders controller that waits until the test opens the gate.
QCoro::Task<bool> answerWhenOpened(QTimer* gate, bool answer)
{
    // Suspends until the gate's next timeout. A gate that has not been started keeps the answer
    // back for as long as the test wants; the timer must outlive the waiting coroutine.
    co_await qCoro(gate, &QTimer::timeout);
    co_return answer;
}

// A question of the screen answered at once.
template <class T> QCoro::Task<std::optional<T>> given(std::optional<T> answer)
{
    // Ends without suspending. An empty optional means that the question was left without an
    // answer.
    co_return answer;
}

QStringList ids(const QList<BoardEntry>& entries)
{
    // Keeps the order of the entries, so a comparison checks the sorting as well as the content.
    QStringList out;
    for (const BoardEntry& entry : entries)
        out << entry.order.orderId;
    return out;
}

} // namespace

// There is no init here: each test function builds its own rig, so what a controller has already
// announced or acknowledged does not carry over between rows.
class TableBoardControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // Steps are boards the platform answers (one poll each) or {"ack": id}; after each poll the
    // announcements it made: "ready", "pending" (late false) or "late" (late true).
    void announcements_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QJsonArray>("steps");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QStringList>("alertsAfter");

        // Without a second argument the fixture makes this a customer's order; with one it is a
        // staff order placed by that user.
        const auto ready = [](const QString& id, const QString& by = {}) {
            return boardOrderJson(id, 1, "READY", 0, by);
        };
        const auto placed = [](const QString& id, int minutes) { return boardOrderJson(id, 2, "PLACED", minutes); };
        const auto table = [](const QJsonArray& orders) { return boardTableJson("t1", "5", orders, "OCCUPIED"); };

        // Both orders turn ready in the same poll and give one announcement. The second poll
        // brings the same board and is silent, yet both orders stay in the alerts, since nobody
        // acknowledged them.
        const QJsonObject twoReady = boardJson({table({ready("a"), ready("b")})});
        QTest::newRow("two ready orders ring once")
            << "" << QJsonArray{twoReady, twoReady} << QStringList{"ready", ""} << QStringList{"a", "b"};
        // Five steps but four announcements, as an acknowledgement is not a poll. The third poll
        // shows "a" as ACCEPTED, which makes the controller forget the acknowledgement, so READY
        // in the fourth rings again.
        QTest::newRow("acknowledged, no longer ready, then ready again")
            << ""
            << QJsonArray{boardJson({table({ready("a")})}), QJsonObject{{"ack", "a"}}, boardJson({table({ready("a")})}),
                          boardJson({table({boardOrderJson("a", 1, "ACCEPTED")})}), boardJson({table({ready("a")})})}
            << QStringList{"ready", "", "", "ready"} << QStringList{"a"};
        QTest::newRow("acknowledged stays quiet")
            << ""
            << QJsonArray{boardJson({table({ready("a")})}), QJsonObject{{"ack", "a"}}, boardJson({table({ready("a")})})}
            << QStringList{"ready", ""} << QStringList{};
        // The switch silences ready orders only: "a" neither rings nor enters the alerts, while
        // the placed order "p" still rings.
        QTest::newRow("notify off: no ready alert, pending still rings")
            << "" << QJsonArray{boardJson({table({ready("a"), placed("p", 0)})}, false)} << QStringList{"pending"}
            << QStringList{};
        QTest::newRow("own staff order alerts, another's does not")
            << "u1" << QJsonArray{boardJson({table({ready("mine", "u1"), ready("theirs", "u2")})})}
            << QStringList{"ready"} << QStringList{"mine"};
        // With no user id a staff order cannot be matched to anybody, so "staff" stays out and
        // only the customer's order alerts.
        QTest::newRow("without a known user only customers' orders alert")
            << "" << QJsonArray{boardJson({table({ready("staff", "u1"), ready("guest")})})} << QStringList{"ready"}
            << QStringList{"guest"};
        QTest::newRow("only another's staff order: silent")
            << "u1" << QJsonArray{boardJson({table({ready("theirs", "u2")})})} << QStringList{""} << QStringList{};
        // Two minutes is the limit for late: at 1 the order is announced as pending, at 2 the same
        // order is announced once more as late.
        QTest::newRow("pending at 1 then 2 minutes turns late")
            << "" << QJsonArray{boardJson({table({placed("p", 1)})}), boardJson({table({placed("p", 2)})})}
            << QStringList{"pending", "late"} << QStringList{};
        // At 3 minutes the order is already past the limit, but its first sight counts as new.
        // That also uses up the late announcement, so 4 minutes stays silent.
        QTest::newRow("first seen already late is announced as new, once")
            << "" << QJsonArray{boardJson({table({placed("p", 3)})}), boardJson({table({placed("p", 4)})})}
            << QStringList{"pending", ""} << QStringList{};
        // In the second poll "p" crosses from 1 to 2 minutes while "q" appears. One signal covers
        // both, and new wins over late.
        QTest::newRow("new and newly late together ring as new")
            << ""
            << QJsonArray{boardJson({table({placed("p", 1)})}), boardJson({table({placed("p", 2), placed("q", 0)})})}
            << QStringList{"pending", "pending"} << QStringList{};
        // The empty board in between makes the controller forget "p", so its return rings as for a
        // new order.
        QTest::newRow("pending that left and came back is new again")
            << ""
            << QJsonArray{boardJson({table({placed("p", 0)})}), boardJson({table({})}),
                          boardJson({table({placed("p", 0)})})}
            << QStringList{"pending", "", "pending"} << QStringList{};
        // Five minutes would be late for a customer's order, but pending counts customers' orders
        // only, so one placed by staff stays silent.
        QTest::newRow("staff order placed is not pending")
            << "" << QJsonArray{boardJson({table({boardOrderJson("s", 3, "PLACED", 5, "u1")})})} << QStringList{""}
            << QStringList{};
    }

    void announcements()
    {
        QFETCH(QString, user);
        QFETCH(QJsonArray, steps);
        QFETCH(QStringList, announced);
        QFETCH(QStringList, alertsAfter);

        BoardRig rig;
        // Written before the first poll, because the user id decides which staff orders alert.
        if (!user.isEmpty())
            rig.store.writeProfile({{"id", user}});
        QStringList heard;
        QObject::connect(&rig.controller, &TableBoardController::readyAlert, [&] { heard << "ready"; });
        QObject::connect(&rig.controller, &TableBoardController::pendingAlert,
                         [&](bool late) { heard << (late ? "late" : "pending"); });
        QStringList perPoll;
        for (const QJsonValue& step : steps) {
            const QJsonObject object = step.toObject();
            if (object.contains("ack")) {
                // Takes effect at once without a poll, so this step adds no entry to perPoll.
                rig.controller.acknowledge(object.value("ack").toString());
                continue;
            }
            // Cleared right before the poll, so each entry holds only what that poll announced.
            heard.clear();
            rig.board = object;
            rig.poll();
            // A silent poll gives an empty string. Two signals in one poll would read like
            // "ready+pending" and fail a row that expects one.
            perPoll << heard.join('+');
        }
        QCOMPARE(perPoll, announced);
        QCOMPARE(ids(rig.controller.alerts()), alertsAfter);
    }

    void pendingIsLongestWaitingFirst()
    {
        BoardRig rig;
        // Waiting minutes are 1, 4, 2 and 2 for the placed orders. Sorted across both tables that
        // gives four, two, twoToo, one: the tie at 2 keeps the board's order, and the READY order
        // is left out although it is the oldest.
        rig.board = boardJson(
            {boardTableJson("t1", "1", {boardOrderJson("one", 1, "PLACED", 1)}),
             boardTableJson("t2", "2",
                            {boardOrderJson("four", 2, "PLACED", 4), boardOrderJson("ready", 3, "READY", 9),
                             boardOrderJson("two", 4, "PLACED", 2), boardOrderJson("twoToo", 5, "PLACED", 2)})});
        // Before the first answer there is no board, and the list is empty rather than an error.
        QVERIFY(rig.controller.pending().isEmpty());
        rig.poll();
        QCOMPARE(ids(rig.controller.pending()), (QStringList{"four", "two", "twoToo", "one"}));
        // Each entry carries its table along with the order; "four" is at the table labelled 2.
        QCOMPARE(rig.controller.pending().first().table.label, QStringLiteral("2"));
    }

    void failedPollsKeepTheLastBoard()
    {
        BoardRig rig;
        QSignalSpy changed(&rig.controller, &TableBoardController::changed);
        rig.server.on("GET", kBoard, FakeResponse::error(500, "BOOM"));
        // loading means that no poll has ended yet. A failed first poll ends it too, even though
        // there is still no board.
        QVERIFY(rig.controller.loading());
        rig.poll();
        QVERIFY(!rig.controller.loading());
        QVERIFY(!rig.controller.board());
        QCOMPARE(changed.count(), 1);

        // An object without "tables" is accepted as a board with no tables, unlike the one below
        // whose "tables" is a text.
        rig.server.on("GET", kBoard, FakeResponse::json(QJsonObject{{"notifyWaiterReady", false}}));
        rig.poll();
        QVERIFY(rig.controller.board());
        QVERIFY(rig.controller.board()->tables.isEmpty());

        // A board of the wrong shape: the last one stays and the caller hears of it.
        rig.server.on("GET", kBoard, FakeResponse::json(QJsonObject{{"tables", "nope"}}));
        // Started directly instead of through poll(), because the error of the refresh is looked
        // at afterwards.
        auto done = start(rig.controller.refresh());
        QTRY_VERIFY(done->done);
        QVERIFY(done->failed());
        QVERIFY(!done->errorAs<ApiException>());
        QVERIFY(rig.controller.board());
        // The flag is cleared on the error path as well; otherwise later refreshes would be
        // dropped as overlapping.
        QVERIFY(!rig.controller.polling());
        // One signal for each of the three polls, whether it brought a board or not.
        QCOMPARE(changed.count(), 3);
    }

    void overlappingRefreshIsDropped()
    {
        BoardRig rig;
        rig.server.holdAll("GET", kBoard);
        auto first = start(rig.controller.refresh());
        // Waits until the first request has reached the server, so the second refresh surely
        // starts while it is open.
        QTRY_COMPARE(rig.server.pending().size(), 1);
        auto second = start(rig.controller.refresh());
        // Checked without running the event loop: the dropped refresh ends on the spot and does
        // not wait for the first.
        QVERIFY(second->done);
        QVERIFY(!first->done);
        rig.server.pending().first()->respond(FakeResponse::json(boardJson({boardTableJson("t1", "1")})));
        QTRY_VERIFY(first->done);
        // Counted after the first has ended, which shows that the second was dropped and not
        // queued for later.
        QCOMPARE(rig.server.count("GET", kBoardOfR1), 1);
        QCOMPARE(rig.controller.board()->tables.size(), 1);
    }

    void disposedControllerStoresNothing()
    {
        BoardRig rig;
        QSignalSpy changed(&rig.controller, &TableBoardController::changed);
        rig.server.holdAll("GET", kBoard);
        auto poll = start(rig.controller.refresh());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // Disposed with the request still open, so the answer below reaches a controller that must
        // ignore it.
        rig.controller.dispose();
        rig.server.pending().first()->respond(FakeResponse::json(boardJson({boardTableJson("t1", "1")})));
        // The coroutine still has to run to its end, so whoever awaits the refresh is not left
        // hanging.
        QTRY_VERIFY(poll->done);
        QVERIFY(!rig.controller.board());
        QCOMPARE(changed.count(), 0);
    }

    void requestsAreSingleFlightAndNotFoundIsDone()
    {
        BoardRig rig;
        rig.server.holdAll("POST", kHandle);
        auto waiter = start(rig.controller.handleRequest("t 1", "WAITER"));
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // The busy key is made of the table and the kind, so a waiter request and a bill request
        // of one table do not block each other.
        QVERIFY(rig.controller.isBusy("req-t 1-WAITER"));
        QCOMPARE(rig.server.pending().first()->request().object(), (QJsonObject{{"kind", "WAITER"}}));
        QCOMPARE(rig.server.pending().first()->request().encodedPath,
                 QByteArray("/v1/organizations/r1/dine-in/tables/t%201/requests/handle"));

        // The same request again: refused at once, without a call; the bill of that table may go.
        auto again = start(rig.controller.handleRequest("t 1", "WAITER"));
        QVERIFY(again->done);
        QCOMPARE(*again->value, false);
        auto bill = start(rig.controller.handleRequest("t 1", "BILL"));
        QTRY_COMPARE(rig.server.pending().size(), 2);

        // REQUEST_NOT_FOUND means there is nothing left to handle, which is what the caller
        // wanted, so it counts as true. The 409 is a real refusal and gives false.
        rig.server.pending().first()->respond(FakeResponse::error(404, "REQUEST_NOT_FOUND"));
        rig.server.pending().last()->respond(FakeResponse::error(409, "CONFLICT"));
        QTRY_VERIFY(waiter->done && bill->done);
        QCOMPARE(*waiter->value, true);
        QCOMPARE(*bill->value, false);
        QVERIFY(rig.controller.busyKeys().isEmpty());
        // Each one polled the board after it ended.
        QVERIFY(rig.server.count("GET", kBoardOfR1) >= 1);
    }

    void acceptAndRejectGoThroughTheAnswersOnceAtATime()
    {
        BoardRig rig;
        QTimer gate;
        QStringList asked;
        // With no accept action set the call ends at once with false and leaves no busy key
        // behind.
        auto accept = start(rig.controller.accept("o1", 15));
        QVERIFY(accept->done);
        QCOMPARE(*accept->value, false); // no answers set

        rig.controller.setAcceptAction([&](QString id, int minutes) {
            asked << id + "/" + QString::number(minutes);
            return answerWhenOpened(&gate, true);
        });
        rig.controller.setRejectAction([&](QString id, RejectChoice) {
            asked << "reject " + id;
            return answerWhenOpened(&gate, false);
        });
        QSignalSpy changed(&rig.controller, &TableBoardController::changed);
        auto first = start(rig.controller.accept("o1", 15));
        // The busy key is set before the first suspension, so a second tap in the same turn of the
        // event loop is already refused.
        QVERIFY(rig.controller.isBusy("o1"));
        auto twice = start(rig.controller.accept("o1", 20));
        // Accept and reject of one order share the key, which is the plain order id, so a reject
        // cannot overtake the accept under way.
        auto rejectSame = start(rig.controller.reject("o1", *RejectChoice::make(RejectReason::busy)));
        QVERIFY(twice->done && rejectSame->done);
        QCOMPARE(*twice->value, false);
        QCOMPARE(*rejectSame->value, false);
        auto other = start(rig.controller.reject("o2", *RejectChoice::make(RejectReason::busy)));
        QVERIFY(rig.controller.isBusy("o2"));
        // The refused calls did not reach the actions: neither o1/20 nor a reject of o1 is in the
        // list.
        QCOMPARE(asked, (QStringList{"o1/15", "reject o2"}));

        // One timeout releases both waiting answers.
        gate.start(0);
        QTRY_VERIFY(first->done && other->done);
        QCOMPARE(*first->value, true);
        QCOMPARE(*other->value, false);
        QVERIFY(rig.controller.busyKeys().isEmpty());
        // Each of the two actions signals when its key is set and when it is cleared, which makes
        // four; polls may add more.
        QVERIFY(changed.count() >= 4);
        QVERIFY(rig.server.count("GET", kBoardOfR1) >= 1);
    }

    // The one flow that accepts and rejects customers' orders goes through the board: its
    // question, then the board's answer (the order busy meanwhile, a poll after), and the refusal
    // handed back; nothing goes when the question was left.
    void theAnswerFlowGoesThroughTheBoard()
    {
        BoardRig rig;
        QTimer gate;
        // A running zero timer fires on each turn of the event loop, so every answer still comes
        // one turn late but needs no opening by hand.
        gate.start(0);
        QStringList asked;
        rig.controller.setAcceptAction([&](QString id, int minutes) {
            asked << id + "/" + QString::number(minutes);
            return answerWhenOpened(&gate, true);
        });
        rig.controller.setRejectAction([&](QString id, RejectChoice choice) {
            asked << "reject " + id + " " + choice.note().value_or(QString());
            return answerWhenOpened(&gate, false);
        });
        std::optional<int> minutes = 15;
        std::optional<RejectChoice> reason = RejectChoice::make(RejectReason::busy, "plein");
        OrderAnswerFlow::Questions questions;
        // Captures the variable by reference, so the reset further down turns later questions into
        // ones left without an answer.
        questions.prepMinutes = [&minutes] { return given(minutes); };
        questions.rejectReason = [&reason] { return given(reason); };
        const OrderAnswerFlow flow(OrderAnswerFlow::answersOf(rig.controller), questions);

        auto accepting = start(flow.accept("o1"));
        // Holds before the event loop has run: the question is answered at once, so the flow has
        // already reached the controller.
        QVERIFY(rig.controller.isBusy("o1"));
        VM_AWAIT(accepting);
        QCOMPARE(*accepting->value, OrderAnswerFlow::Outcome::done);
        auto rejecting = start(flow.reject("o2"));
        VM_AWAIT(rejecting);
        QCOMPARE(*rejecting->value, OrderAnswerFlow::Outcome::refused);
        // The actions ran one after the other, so no poll was dropped and the count is exact. A
        // refused answer polls the board as well.
        QCOMPARE(rig.server.count("GET", kBoardOfR1), 2);
        minutes.reset();
        reason.reset();
        auto left = start(flow.accept("o3"));
        VM_AWAIT(left);
        QCOMPARE(*left->value, OrderAnswerFlow::Outcome::left);
        left = start(flow.reject("o3"));
        VM_AWAIT(left);
        QCOMPARE(*left->value, OrderAnswerFlow::Outcome::left);
        // Order o3 is missing for both accept and reject, so a question that was left does not
        // reach the controller's actions.
        QCOMPARE(asked, (QStringList{"o1/15", "reject o2 plein"}));
        QVERIFY(rig.controller.busyKeys().isEmpty());
    }

    void markReadyPostsAndPolls()
    {
        BoardRig rig;
        const QString ready = QStringLiteral("/organizations/{org}/table-orders/{order}/ready");
        rig.server.on("POST", ready, FakeResponse::json(QJsonObject{}));
        // The slash in the id has to be sent as %2F, or the server would see one path segment too
        // many.
        auto done = start(rig.controller.markReady("o/1"));
        QTRY_VERIFY(done->done);
        QCOMPARE(*done->value, true);
        // Being the first in the log, the POST went out ahead of the poll that shows its effect.
        QCOMPARE(rig.server.requests().at(0).encodedPath, QByteArray("/v1/organizations/r1/table-orders/o%2F1/ready"));
        QCOMPARE(rig.server.count("GET", kBoardOfR1), 1);

        rig.server.on("POST", ready, FakeResponse::error(409, "NOT_ACCEPTED"));
        done = start(rig.controller.markReady("o1"));
        QTRY_VERIFY(done->done);
        QCOMPARE(*done->value, false);
        // The count is still 1: a refused markReady does not poll, unlike a refused reject.
        QCOMPARE(rig.server.count("GET", kBoardOfR1), 1);
    }

    void startPollsNowAndOnEveryTick()
    {
        PlatformRig rig(fastCounterTiming());
        rig.signIn();
        TableOrdersApi api(rig.client);
        rig.server.on("GET", kBoard, FakeResponse::json(boardJson({})));
        TableBoardController quiet(api, "r1", 1h);
        // The next tick is an hour away, so the request that arrives can only come from start
        // itself.
        quiet.start();
        QTRY_COMPARE(rig.server.count("GET", kBoardOfR1), 1);
        // The server counts the request as it arrives; the answer reaches the controller later.
        QTRY_VERIFY(!quiet.loading());
        quiet.dispose();

        TableBoardController controller(api, "r1", 30ms);
        controller.start();
        // One of the four belongs to the controller before, so this one has polled at least three
        // times: once at the start and then on its ticks.
        QTRY_VERIFY(rig.server.count("GET", kBoardOfR1) >= 4);
        controller.dispose();
        // After dispose a refresh ends at once, without waiting for any answer.
        auto after = start(controller.refresh());
        QVERIFY(after->done);
    }
};

QTEST_GUILESS_MAIN(TableBoardControllerTest)
#include "table_board_controller_test.moc"
