#include "tests/auth/verify/reverse_rig.h"
#include "tests/support/settle.h"
#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/state/phone_change_controller.h"

#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace velmora;
using namespace velmora::test;

using ChangeFailure = PhoneChangeController::Failure;

Q_DECLARE_METATYPE(velmora::PhoneChangeController::Failure)

namespace {

QJsonObject codeAnswer(const QString& phone = QStringLiteral("+213661000111"))
{
    return QJsonObject{{"challengeId", "ch-1"}, {"phone", phone}, {"resendAfterSeconds", 60}};
}

// A phone change over the fake platform with a stored session; the sessions handed to the owner
// are recorded, and the owner refuses them while `refuse` is set.
struct FlowRig
{
    AuthRig rig;
    QList<QJsonObject> confirmed;
    bool refuse{false};
    std::unique_ptr<PhoneChangeController> flow;

    FlowRig()
    {
        rig.storeSession(Tokens{"A1", "R1"}, Profile{{"id", "u1"}, {"phone", kOwnerPhone}});
        rig.server.on("POST", "/auth/verify/status", FakeResponse::json(QJsonObject{{"status", "PENDING"}}));
        flow = std::make_unique<PhoneChangeController>(rig.api.v2(),
                                                       syncSessionCallback([this](const QJsonObject& session) {
                                                           if (refuse)
                                                               throw std::runtime_error("malformed");
                                                           confirmed.append(session);
                                                       }),
                                                       fastTiming(rig.clock));
    }
    ~FlowRig()
    {
        // The controller goes first; then the answers still on their way are let in, so no request
        // is left hanging in the client when it is destroyed.
        flow.reset();
        (void)waitUntilIdle(rig.client);
    }
};

} // namespace

class PhoneChangeControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void byCode()
    {
        FlowRig t;
        const QJsonObject session = sessionAnswer("u1", "+213661000111", "A7", "R7");
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(codeAnswer()));
        t.rig.server.on("POST", "/auth/phone/confirm", FakeResponse::json(session));
        auto& flow = *t.flow;
        flow.confirm("123456"); // nothing without a code step
        flow.start("0661-00.01 11");
        QVERIFY(flow.busy());
        flow.start("0661000222"); // nothing while busy
        QTRY_VERIFY(flow.codeChallenge());
        QVERIFY(!flow.busy());
        QCOMPARE(t.rig.server.count("POST", "/auth/phone/start"), 1);
        const RecordedRequest start = t.rig.server.requests("POST", "/auth/phone/start").first();
        QCOMPARE(start.object(), (QJsonObject{{"phone", "0661-00.01 11"}}));
        QCOMPARE(start.header("authorization"), QByteArray("Bearer A1"));
        QCOMPARE(flow.codeChallenge()->phone, "+213661000111");
        QVERIFY(!flow.reverseFlow());

        flow.confirm("123456");
        QTRY_VERIFY(flow.confirmedPhone());
        QCOMPARE(t.rig.server.requests("POST", "/auth/phone/confirm").first().object(),
                 (QJsonObject{{"challengeId", "ch-1"}, {"code", "123456"}}));
        QCOMPARE(t.confirmed, QList<QJsonObject>{session});
        QCOMPARE(flow.confirmedPhone(), std::optional<QString>("+213661000111"));
        QVERIFY(!flow.codeChallenge());
        QVERIFY(!flow.busy());
        QVERIFY(!flow.failure());
    }

    // A session answer without a user confirms the number that was started.
    void confirmationWithoutUserKeepsTheStartedNumber()
    {
        FlowRig t;
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(codeAnswer(QString())));
        t.rig.server.on("POST", "/auth/phone/confirm",
                        FakeResponse::json(QJsonObject{{"accessToken", "A9"}, {"refreshToken", "R9"}}));
        t.flow->start("0770 12 34 56");
        QTRY_VERIFY(t.flow->codeChallenge());
        t.flow->confirm("654321");
        QTRY_COMPARE(t.flow->confirmedPhone(), std::optional<QString>("0770 12 34 56"));
    }

    void failures_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<ChangeFailure>("failure");
        QTest::newRow("no connection") << FakeResponse::closeMidway() << ChangeFailure{true, "NETWORK"};
        QTest::newRow("refused") << FakeResponse::error(409, "PHONE_IN_USE") << ChangeFailure{false, "PHONE_IN_USE"};
        QTest::newRow("unreadable answer") << FakeResponse::json(QJsonObject{{"mode", "send_sms"}}) << ChangeFailure{};
    }
    void failures()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(ChangeFailure, failure);
        FlowRig t;
        auto& flow = *t.flow;

        // A failed start keeps the number step.
        t.rig.server.on("POST", "/auth/phone/start", answer);
        flow.start("0661000111");
        QTRY_VERIFY(!flow.busy());
        QCOMPARE(flow.failure(), std::optional(failure));
        QVERIFY(!flow.codeChallenge() && !flow.reverseFlow());

        // The next attempt clears it; a failed confirmation keeps the code step (a confirmation
        // answer is handed on as it is, so only a refusal or no answer fails it).
        if (failure == ChangeFailure{})
            return;
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(codeAnswer()));
        flow.start("0661000111");
        QVERIFY(!flow.failure());
        QTRY_VERIFY(flow.codeChallenge());
        t.rig.server.on("POST", "/auth/phone/confirm", answer);
        flow.confirm("123456");
        QTRY_VERIFY(!flow.busy());
        QCOMPARE(flow.failure(), std::optional(failure));
        QVERIFY(flow.codeChallenge());
        QVERIFY(t.confirmed.isEmpty());
        QVERIFY(!flow.confirmedPhone());

        // Back drops the code step; the failure stays until the next action.
        flow.restart();
        QVERIFY(!flow.codeChallenge());
        QCOMPARE(flow.failure(), std::optional(failure));
    }

    // The reverse-SMS step runs in its own controller: an expired challenge is renewed through the
    // phone-change start, back returns to the number, and a verified SMS hands the session on once
    // and confirms the session's number.
    void byReverseSms()
    {
        FlowRig t;
        t.rig.server.onSequence("POST", "/auth/phone/start",
                                {FakeResponse::json(reverseAnswer("rq-1", t.rig.clock.now(), 1000)),
                                 FakeResponse::json(reverseAnswer("rq-2", t.rig.clock.now())),
                                 FakeResponse::json(reverseAnswer("rq-3", t.rig.clock.now()))});
        auto& flow = *t.flow;
        flow.start("0555 12 34 56");
        QTRY_VERIFY(flow.reverseFlow());
        QPointer<ReverseVerifyController> first = flow.reverseFlow();
        QCOMPARE(first->challenge().requestId, "rq-1");
        QVERIFY(!flow.codeChallenge());
        QTRY_VERIFY(t.rig.server.count("POST", "/auth/verify/status") >= 1);

        t.rig.clock.advanceMs(1000);
        QTRY_COMPARE(first->state(), VerifyState::expired);
        first->renew();
        QTRY_COMPARE(first->challenge().requestId, "rq-2");
        QCOMPARE(t.rig.server.requests("POST", "/auth/phone/start").last().object(),
                 (QJsonObject{{"phone", kOwnerPhone}}));
        QCOMPARE(flow.reverseFlow(), first.data());

        first->cancel();
        QTRY_VERIFY(!flow.reverseFlow());
        QTRY_VERIFY(!first);

        const QJsonObject session = sessionAnswer("u1", kOwnerPhone, "A8", "R8");
        t.rig.server.on("POST", "/auth/verify/status",
                        FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"session", session}}));
        flow.start("0555 12 34 56");
        QTRY_COMPARE(flow.confirmedPhone(), std::optional<QString>(kOwnerPhone));
        QCOMPARE(t.confirmed, QList<QJsonObject>{session});
        QVERIFY(!flow.reverseFlow());
    }

    // An owner that cannot take the session: no confirmation that did not happen, but back to the
    // number with a failure, to try again.
    void sessionTheOwnerRefusesReturnsToTheNumber()
    {
        FlowRig t;
        t.refuse = true;
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(reverseAnswer("rq-1", t.rig.clock.now())));
        t.rig.server.on("POST", "/auth/verify/status",
                        FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"session", QJsonObject{{"x", 1}}}}));
        t.flow->start("0661000111");
        QTRY_COMPARE(t.flow->failure(), std::optional(ChangeFailure{}));
        QTRY_VERIFY(!t.flow->reverseFlow());
        QVERIFY(!t.flow->confirmedPhone());
        QVERIFY(!t.flow->codeChallenge());
    }

    // Gone while the owner was being handed the session: nothing is touched afterwards.
    void goneWhileConfirming()
    {
        FlowRig t;
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(codeAnswer()));
        t.rig.server.holdAll("POST", "/auth/phone/confirm");
        t.flow->start("0661000111");
        QTRY_VERIFY(t.flow->codeChallenge());
        t.flow->confirm("123456");
        QTRY_COMPARE(t.rig.server.pending().size(), 1);
        t.flow.reset();
        t.rig.server.pending().first()->respond(FakeResponse::json(sessionAnswer("u1", "+213661000111")));
        // The answer must reach nobody: checked once it is in and handled.
        QVERIFY(waitUntilIdle(t.rig.client));
        QVERIFY(t.confirmed.isEmpty());
    }
};

QTEST_MAIN(PhoneChangeControllerTest)
#include "phone_change_controller_test.moc"
