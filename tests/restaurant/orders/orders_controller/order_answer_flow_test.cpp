/*
 * Checks the flow that asks the screen a question and then sends the accept or reject to the
 * platform. CannedQuestions plays the screen and AnswerRig supplies a board that has already
 * loaded the order o-1. One table covers answered, refused and abandoned questions for both
 * directions. Two further tests hold the question open with a timer and remove the controller or
 * the flow meanwhile; there the order of steps matters: start the flow, remove the object, then
 * let the timer fire.
 */
#include "tests/restaurant/orders/orders_controller/orders_rig.h"
#include "velmora_restaurant/orders/state/order_answer_flow.h"

#include <QJsonArray>
#include <QTimer>
#include <QtTest>

#include <qcoro/qcorosignal.h>

using namespace velmora;
using namespace velmora::test;

// Lets the enum travel through a test table as a column. The macro has to stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(velmora::OrderAnswerFlow::Outcome)

namespace {

// The screen's questions with their answers given beforehand (none: the question left), counted;
// while `gate` is set, an answer waits for its timeout.
struct CannedQuestions
{
    std::optional<int> minutes;
    std::optional<RejectChoice> choice;
    // Not owned. The test that sets it keeps the timer alive until the answer has come.
    QTimer* gate{nullptr};
    int asked{0};

    // Static, with its arguments copied into the coroutine, so `given` stays what it was when the
    // question was asked. The object behind `questions` has to outlive the call.
    template <class T> static QCoro::Task<std::optional<T>> answer(CannedQuestions* questions, std::optional<T> given)
    {
        // Counted before the wait, so a test can see that the question is open while the gate is
        // still closed.
        ++questions->asked;
        // Only a timeout that comes after this point is noticed, so a test starts the timer once
        // the question is open.
        if (questions->gate)
            co_await qCoro(questions->gate, &QTimer::timeout);
        co_return given;
    }

    // The lambdas keep a pointer to this object and read the answers when asked, so answers may be
    // set after this call, but the object must not move or go away.
    OrderAnswerFlow::Questions questions()
    {
        OrderAnswerFlow::Questions asked;
        asked.prepMinutes = [this] { return answer(this, minutes); };
        asked.rejectReason = [this] { return answer(this, choice); };
        return asked;
    }
};

// The board of restaurant r-1 with one new order, o-1.
struct AnswerRig : OrdersRig
{
    CannedQuestions canned;

    AnswerRig()
    {
        server.on("GET", kOrders, FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED")}));
        // Without o-1 on the board later checks would fail for misleading reasons, so a failed
        // load ends the whole run here.
        if (!refresh())
            qFatal("the board did not load");
    }

    OrderAnswerFlow flow() { return OrderAnswerFlow(OrderAnswerFlow::answersOf(*orders), canned.questions()); }
};

} // namespace

class OrderAnswerFlowTest : public QObject
{
    Q_OBJECT

private slots:
    // The question first, then the answer sent with what it gave; nothing sent when it was left;
    // the platform's refusal comes back to the screen.
    void aQuestionThenTheAnswer_data()
    {
        using Outcome = OrderAnswerFlow::Outcome;
        QTest::addColumn<bool>("accepting");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<FakeResponse>("platform");
        QTest::addColumn<Outcome>("outcome");
        // Left empty in the rows where the question is left, since no request exists to compare it
        // with.
        QTest::addColumn<QJsonObject>("body");
        const FakeResponse accepted = FakeResponse::json(orderJson("o-1", "ACCEPTED"));
        const FakeResponse rejected = FakeResponse::json(orderJson("o-1", "REJECTED"));
        const FakeResponse conflict = FakeResponse::error(409, "ORDER_STATE");
        const QJsonObject minutes{{"prepMinutes", 25}};
        const QJsonObject reason{{"reasonCode", "BUSY"}, {"note", "Trop de monde"}};
        QTest::newRow("accepted") << true << true << accepted << Outcome::done << minutes;
        QTest::newRow("accept refused") << true << true << conflict << Outcome::refused << minutes;
        // The platform would accept here, so `left` can only come from the unanswered question.
        QTest::newRow("prep time left") << true << false << accepted << Outcome::left << QJsonObject();
        QTest::newRow("rejected") << false << true << rejected << Outcome::done << reason;
        QTest::newRow("reject refused") << false << true << conflict << Outcome::refused << reason;
        QTest::newRow("reason left") << false << false << rejected << Outcome::left << QJsonObject();
    }
    void aQuestionThenTheAnswer()
    {
        QFETCH(bool, accepting);
        QFETCH(bool, answered);
        QFETCH(FakeResponse, platform);
        QFETCH(OrderAnswerFlow::Outcome, outcome);
        QFETCH(QJsonObject, body);
        AnswerRig rig;
        const QString path = accepting ? QStringLiteral("/orders/o-1/accept") : QStringLiteral("/orders/o-1/reject");
        rig.server.on("POST", path, platform);
        // Both answers are filled in, though each row's flow asks for just one. The note's outer
        // spaces are missing from the expected body, so it must be trimmed on the way.
        if (answered) {
            rig.canned.minutes = 25;
            rig.canned.choice = RejectChoice::make(RejectReason::busy, QStringLiteral(" Trop de monde "));
        }
        const OrderAnswerFlow flow = rig.flow();
        auto answering = start(accepting ? flow.accept("o-1") : flow.reject("o-1"));
        VM_AWAIT(answering);
        QCOMPARE(*answering->value, outcome);
        QCOMPARE(rig.canned.asked, 1);
        const QList<RecordedRequest> sent = rig.server.requests("POST", path);
        QCOMPARE(sent.size(), answered ? 1 : 0);
        if (answered)
            QCOMPARE(sent.first().object(), body);
        // The list grows only for an accept the platform confirmed; a refusal or a reject leaves
        // it empty.
        QCOMPARE(rig.accepted.size(), accepting && outcome == OrderAnswerFlow::Outcome::done ? 1 : 0);
        // Nothing was sent for the other answer either.
        QCOMPARE(rig.server.count("POST", accepting ? "/orders/o-1/reject" : "/orders/o-1/accept"), 0);
    }

    // The board went away while the question was open (the restaurant was switched): the answer
    // goes nowhere.
    void aControllerGoneDuringTheQuestionSendsNothing()
    {
        AnswerRig rig;
        QTimer gate;
        rig.canned.gate = &gate;
        rig.canned.minutes = 25;
        const OrderAnswerFlow flow = rig.flow();
        auto answering = start(flow.accept("o-1"));
        QCOMPARE(rig.canned.asked, 1);
        // The controller goes while the flow waits at the gate. The canned answer of 25 minutes
        // still arrives afterwards, yet the outcome has to be `left`.
        rig.orders.reset();
        // A zero interval fires on the next pass of the event loop, which runs once the test waits
        // below.
        gate.start(0);
        VM_AWAIT(answering);
        QCOMPARE(*answering->value, OrderAnswerFlow::Outcome::left);
        QCOMPARE(rig.server.count("POST", "/orders/o-1/accept"), 0);
    }

    // A flow dropped by its screen once started still runs to its end.
    void aDroppedFlowRunsToItsEnd()
    {
        AnswerRig rig;
        QTimer gate;
        rig.canned.gate = &gate;
        rig.canned.minutes = 25;
        rig.server.on("POST", "/orders/o-1/accept", FakeResponse::json(orderJson("o-1", "ACCEPTED")));
        // Kept on the heap so that the test can destroy it at a chosen moment, while its coroutine
        // is suspended.
        auto flow = std::make_unique<OrderAnswerFlow>(rig.flow());
        auto answering = start(flow->accept("o-1"));
        // From here on the coroutine can rely only on what it holds itself; reading a member of
        // the flow after the question would touch a destroyed object.
        flow.reset();
        gate.start(0);
        VM_AWAIT(answering);
        QCOMPARE(*answering->value, OrderAnswerFlow::Outcome::done);
        QCOMPARE(rig.server.count("POST", "/orders/o-1/accept"), 1);
    }
};

QTEST_MAIN(OrderAnswerFlowTest)
#include "order_answer_flow_test.moc"
