#include "tests/auth/verify/reverse_rig.h"
#include "tests/support/settle.h"
#include "velmora_auth/data/auth_v2_api.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

using Failure = ReverseVerifyController::Failure;
using RenewRoute = ReverseVerifyController::RenewRoute;

Q_DECLARE_METATYPE(velmora::ReverseVerifyController::RenewRoute)
Q_DECLARE_METATYPE(std::optional<velmora::ReverseVerifyController::Failure>)

namespace {

QJsonObject status(const QString& value)
{
    return QJsonObject{{"status", value}};
}

// A reverse-SMS verification over the fake platform, with what it hands on recorded.
struct ReverseVerifyControllerFlowRig
{
    AuthRig rig;
    QList<QJsonObject> verified;
    int cancels{0};
    std::unique_ptr<ReverseVerifyController> flow;

    ReverseVerifyControllerFlowRig()
    {
        rig.server.on("POST", "/auth/verify/status", FakeResponse::json(status("PENDING")));
    }
    ~ReverseVerifyControllerFlowRig()
    {
        // The controller goes first; then the answers still on their way are let in, so no request
        // is left hanging in the client when it is destroyed.
        flow.reset();
        (void)QTest::qWaitFor([this] {
            for (const auto& held : rig.server.pending())
                held->respond(FakeResponse::json(status("PENDING")));
            drainPostedEvents();
            return requestsUnderWay(rig.client) == 0;
        });
    }

    ReverseVerifyController& make(const QJsonObject& answer, RenewRoute route = RenewRoute::signIn)
    {
        flow = std::make_unique<ReverseVerifyController>(ReverseChallenge::fromJson(answer), rig.api.v2(), route,
                                                         fastTiming(rig.clock));
        QObject::connect(flow.get(), &ReverseVerifyController::verified, flow.get(),
                         [this](const QJsonObject& session) { verified.append(session); });
        QObject::connect(flow.get(), &ReverseVerifyController::cancelRequested, flow.get(), [this] { ++cancels; });
        return *flow;
    }
    QJsonObject answer(const QString& requestId = QStringLiteral("rq-1"), qint64 expiresInMs = 300000,
                       const QString& op = QStringLiteral("DJEZZY"))
    {
        return reverseAnswer(requestId, rig.clock.now(), expiresInMs, op);
    }
    int polls() const { return rig.server.count("POST", "/auth/verify/status"); }
    QString lastPolled() const
    {
        const auto sent = rig.server.requests("POST", "/auth/verify/status");
        return sent.isEmpty() ? QString() : sent.last().object().value("requestId").toString();
    }
};

} // namespace

class ReverseVerifyControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsAtTheDeadlineWhileTheServerStillWaits()
    {
        ReverseVerifyControllerFlowRig t;
        auto& flow = t.make(t.answer("rq-1", 125000));
        QCOMPARE(flow.secondsLeft(), 125);
        t.rig.clock.advanceMs(124999);
        QCOMPARE(flow.secondsLeft(), 1);
        QTRY_VERIFY(t.polls() >= 1);
        QCOMPARE(flow.state(), VerifyState::pending);

        t.rig.clock.advanceMs(1);
        QTRY_COMPARE(flow.state(), VerifyState::expired);
        QVERIFY(!flow.isPolling());
        // No poll after the end: once the polls under way are answered, nothing else goes out.
        QVERIFY(waitUntilIdle(t.rig.client));
        const int polls = t.polls();
        QVERIFY(!flow.isPolling());
        QCOMPARE(t.polls(), polls);
    }

    void pollingFollowsMismatchesThenHandsTheSessionOnOnce()
    {
        ReverseVerifyControllerFlowRig t;
        const QJsonObject session = sessionAnswer("u1", kOwnerPhone, "A5", "R5");
        auto next =
            std::make_shared<QJsonObject>(QJsonObject{{"status", "PENDING"}, {"lastMismatch", "WRONG_RECEIVER"}});
        t.rig.server.on("POST", "/auth/verify/status",
                        [next](const RecordedRequest&) { return FakeResponse::json(*next); });
        auto& flow = t.make(t.answer());
        // The first poll comes one interval after the start, not at once.
        QCOMPARE(t.polls(), 0);
        QTRY_COMPARE(flow.lastMismatch(), std::optional<QString>("WRONG_RECEIVER"));
        QCOMPARE(t.rig.server.requests("POST", "/auth/verify/status").first().object(),
                 (QJsonObject{{"requestId", "rq-1"}, {"pollToken", "pt-rq-1"}}));
        // A pending answer without a mismatch clears it.
        *next = status("PENDING");
        QTRY_VERIFY(!flow.lastMismatch());
        QVERIFY(t.verified.isEmpty());

        *next = QJsonObject{{"status", "VERIFIED"}, {"session", session}};
        QTRY_COMPARE(flow.state(), VerifyState::verified);
        QTRY_COMPARE(t.verified.size(), 1);
        QCOMPARE(t.verified.first(), session);
        QVERIFY(!flow.isPolling());
        QCOMPARE(t.cancels, 0);
    }

    void overlappingVerifiedAnswersHandTheSessionOnOnce()
    {
        ReverseVerifyControllerFlowRig t;
        // Each answer takes longer than the poll interval, so several polls are under way together.
        t.rig.server.on(
            "POST", "/auth/verify/status",
            FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"session", sessionAnswer("u1", kOwnerPhone)}})
                .after(90));
        auto& flow = t.make(t.answer());
        QTRY_VERIFY(t.polls() >= 2);
        QTRY_COMPARE(flow.state(), VerifyState::verified);
        // The later answers must not hand it on again: all of them are in and handled first.
        QVERIFY(waitUntilIdle(t.rig.client));
        QCOMPARE(t.verified.size(), 1);
    }

    void pollAnswers_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<VerifyState>("state");
        QTest::addColumn<bool>("polling");
        QTest::addColumn<int>("cancels");
        QTest::addColumn<std::optional<Failure>>("failure");
        const std::optional<Failure> none;

        QTest::newRow("expired") << FakeResponse::json(status("EXPIRED")) << VerifyState::expired << false << 0 << none;
        QTest::newRow("locked") << FakeResponse::json(status("LOCKED")) << VerifyState::locked << false << 0 << none;
        QTest::newRow("consumed") << FakeResponse::json(status("CONSUMED")) << VerifyState::pending << false << 1
                                  << none;
        QTest::newRow("verified without a session")
            << FakeResponse::json(status("VERIFIED")) << VerifyState::verified << false << 0 << none;
        QTest::newRow("refusal") << FakeResponse::error(404, "VERIFICATION_NOT_FOUND") << VerifyState::pending << true
                                 << 0
                                 << std::optional(Failure{Failure::Kind::refused, "VERIFICATION_NOT_FOUND", false});
        QTest::newRow("no connection") << FakeResponse::closeMidway() << VerifyState::pending << true << 0 << none;
        QTest::newRow("unreadable answer")
            << FakeResponse::json(QJsonObject{{"status", "PENDING"}, {"lastMismatch", 7}}) << VerifyState::pending
            << true << 0 << none;
    }
    void pollAnswers()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(VerifyState, state);
        QFETCH(bool, polling);
        QFETCH(int, cancels);
        QFETCH(std::optional<Failure>, failure);

        ReverseVerifyControllerFlowRig t;
        t.rig.server.on("POST", "/auth/verify/status", answer);
        const AnswersReceived received(t.rig.client);
        auto& flow = t.make(t.answer());
        // A final answer stops polling, so it may well be the only poll.
        QTRY_VERIFY(t.polls() >= 1);
        QTRY_COMPARE(flow.state(), state);
        QTRY_COMPARE(flow.isPolling(), polling);
        QTRY_COMPARE(t.cancels, cancels);
        // A consumed challenge cancels once only, however many answers overlap: all of them are in
        // and handled first. When polling goes on, the next polls are held back: once one is held and
        // the client has had as many answers as the server gave, all of them have been handled.
        if (polling) {
            t.rig.server.holdAll("POST", "/auth/verify/status");
            QTRY_VERIFY(!t.rig.server.pending().isEmpty() &&
                        received.count() >= t.polls() - t.rig.server.pending().size());
        } else {
            QVERIFY(waitUntilIdle(t.rig.client));
        }
        QCOMPARE(t.cancels, cancels);
        QVERIFY(t.verified.isEmpty());
        QCOMPARE(flow.failure(), failure);
    }

    void operatorSwitchReplacesTheChallenge()
    {
        ReverseVerifyControllerFlowRig t;
        QJsonObject first = t.answer("rq-1", 300000, "MOBILIS");
        first.insert("manualAfterSeconds", 10);
        QJsonObject second = reverseAnswer("rq-2", t.rig.clock.now(), 300000, "OOREDOO", "+213550000222");
        second.insert("manualAfterSeconds", 10);
        t.rig.server.on("POST", "/auth/verify/switch", FakeResponse::json(second));
        auto& flow = t.make(first);

        t.rig.clock.advanceMs(6000);
        flow.switchOperator(Operator::ooredoo);
        QTRY_COMPARE(flow.challenge().requestId, QStringLiteral("rq-2"));
        QCOMPARE(t.rig.server.requests("POST", "/auth/verify/switch").first().object(),
                 (QJsonObject{
                     {"requestId", "rq-1"}, {"pollToken", "pt-rq-1"}, {"code", "c-rq-1"}, {"operator", "OOREDOO"}}));
        QCOMPARE(flow.challenge().receiverPhone, QStringLiteral("+213550000222"));
        QVERIFY(flow.isPolling());
        // The next polls ask about the new challenge (a poll sent just before the switch may still
        // arrive first on a busy machine).
        t.rig.server.clearLog();
        QTRY_COMPARE(t.lastPolled(), QStringLiteral("rq-2"));
        // The manual help keeps the first start time: 6 s before the switch and 4 s after make 10.
        QVERIFY(!flow.isManualHelpDue());
        t.rig.clock.advanceMs(4000);
        QVERIFY(flow.isManualHelpDue());
    }

    void operatorSwitchFailureKeepsTheChallenge_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("code");
        QTest::newRow("refused") << FakeResponse::error(409, "VERIFICATION_EXPIRED") << "VERIFICATION_EXPIRED";
        QTest::newRow("no connection") << FakeResponse::closeMidway() << "NETWORK";
    }
    void operatorSwitchFailureKeepsTheChallenge()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, code);
        ReverseVerifyControllerFlowRig t;
        t.rig.server.on("POST", "/auth/verify/switch", answer);
        auto& flow = t.make(t.answer());
        flow.switchOperator(Operator::mobilis);
        QTRY_VERIFY(flow.failure());
        QCOMPARE(flow.failure(), std::optional(Failure{Failure::Kind::refused, code, false}));
        QCOMPARE(flow.challenge().requestId, QStringLiteral("rq-1"));
        QCOMPARE(flow.state(), VerifyState::pending);
        QVERIFY(flow.isPolling());
    }

    void renewalAfterExpiry_data()
    {
        QTest::addColumn<RenewRoute>("route");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("authenticated");
        QTest::newRow("sign-in") << RenewRoute::signIn << "/auth/verify/start" << false;
        QTest::newRow("phone change") << RenewRoute::phoneChange << "/auth/phone/start" << true;
    }
    void renewalAfterExpiry()
    {
        QFETCH(RenewRoute, route);
        QFETCH(QString, path);
        QFETCH(bool, authenticated);

        ReverseVerifyControllerFlowRig t;
        QVERIFY(t.rig.storeSession(Tokens{"A1", "R1"}, Profile{{"id", "u1"}, {"phone", kOwnerPhone}}));
        QJsonObject first = t.answer("rq-1", 5000);
        first.insert("manualAfterSeconds", 8);
        auto& flow = t.make(first, route);
        t.rig.clock.advanceMs(5000);
        QTRY_COMPARE(flow.state(), VerifyState::expired);

        // A refusal keeps the expired challenge, with the failure; another try is possible.
        t.rig.server.on("POST", path, FakeResponse::error(503, "VERIFICATION_UNAVAILABLE"));
        flow.renew();
        QVERIFY(flow.isRenewing());
        flow.renew(); // one renewal at a time
        QTRY_VERIFY(!flow.isRenewing());
        QCOMPARE(t.rig.server.count("POST", path), 1);
        QCOMPARE(flow.failure(), std::optional(Failure{Failure::Kind::renewal, "VERIFICATION_UNAVAILABLE", false}));
        QCOMPARE(flow.state(), VerifyState::expired);

        QJsonObject renewed = reverseAnswer("rq-9", t.rig.clock.now(), 60000);
        renewed.insert("manualAfterSeconds", 8);
        renewed.insert("pollIntervalSeconds", 3);
        t.rig.server.on("POST", path, FakeResponse::json(renewed));
        flow.renew();
        QTRY_COMPARE(flow.state(), VerifyState::pending);
        QCOMPARE(flow.challenge().requestId, QStringLiteral("rq-9"));
        QCOMPARE(flow.renewals(), 1);
        QVERIFY(!flow.failure());
        QVERIFY(flow.isPolling());
        const RecordedRequest sent = t.rig.server.requests("POST", path).last();
        QCOMPARE(sent.object(), (QJsonObject{{"phone", kOwnerPhone}}));
        QCOMPARE(sent.header("authorization").isEmpty(), !authenticated);
        // The manual help starts again with the renewed challenge.
        t.rig.clock.advanceMs(7999);
        QVERIFY(!flow.isManualHelpDue());
        t.rig.clock.advanceMs(1);
        QVERIFY(flow.isManualHelpDue());
        t.rig.server.clearLog();
        QTRY_VERIFY(t.polls() >= 1);
        QCOMPARE(t.rig.server.requests("POST", "/auth/verify/status").first().object().value("requestId").toString(),
                 QStringLiteral("rq-9"));
        QCOMPARE(t.cancels, 0);
    }

    void renewalAnsweredWithATypedCodeCancels()
    {
        ReverseVerifyControllerFlowRig t;
        t.rig.server.on("POST", "/auth/verify/start",
                        FakeResponse::json(QJsonObject{{"challengeId", "ch-1"}, {"phone", kOwnerPhone}}));
        auto& flow = t.make(t.answer("rq-1", 1000));
        t.rig.clock.advanceMs(1000);
        QTRY_COMPARE(flow.state(), VerifyState::expired);
        flow.renew();
        QTRY_COMPARE(t.cancels, 1);
        QCOMPARE(flow.state(), VerifyState::expired);
        QVERIFY(!flow.isRenewing());
    }

    void cancelIsAnnouncedFromTheEventLoop()
    {
        ReverseVerifyControllerFlowRig t;
        auto& flow = t.make(t.answer());
        flow.cancel();
        QCOMPARE(t.cancels, 0);
        QTRY_COMPARE(t.cancels, 1);
        // Gone before the event loop ran: nothing is announced.
        flow.cancel();
        t.flow.reset();
        drainPostedEvents();
        QCOMPARE(t.cancels, 1);
    }

    void answersAfterTheControllerIsGoneAreDropped()
    {
        ReverseVerifyControllerFlowRig t;
        t.rig.server.holdAll("POST", "/auth/verify/status");
        t.make(t.answer());
        QTRY_VERIFY(!t.rig.server.pending().isEmpty());
        t.flow.reset();
        // Every poll under way, those still queued in the client too, is answered as it arrives;
        // nothing may happen to the answers let in: checked once all of them are in and handled.
        const QJsonObject verified{{"status", "VERIFIED"}, {"session", sessionAnswer("u1", kOwnerPhone)}};
        QVERIFY(QTest::qWaitFor([&t, &verified] {
            for (const auto& held : t.rig.server.pending())
                held->respond(FakeResponse::json(verified));
            drainPostedEvents();
            return requestsUnderWay(t.rig.client) == 0;
        }));
        const int polls = t.polls();
        drainPostedEvents();
        QVERIFY(t.verified.isEmpty());
        QCOMPARE(t.cancels, 0);
        QCOMPARE(t.polls(), polls);
    }
};

QTEST_MAIN(ReverseVerifyControllerTest)
#include "reverse_verify_controller_test.moc"
