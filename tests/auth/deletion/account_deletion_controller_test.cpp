#include "tests/auth/deletion/deletion_rig.h"
#include "tests/support/settle.h"
#include "velmora_auth/state/account_deletion_controller.h"

#include <QJsonArray>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

using Failure = AccountDeletionController::Failure;

namespace {

// A deletion over the fake platform; one second of a poll interval lasts 10 ms.
struct FlowRig : DeletionPlatform
{
    std::unique_ptr<AccountDeletionController> flow;

    explicit FlowRig(const QJsonObject& preview = QJsonObject{}) : DeletionPlatform{preview} {}
    ~FlowRig()
    {
        // The last status poll lands before the client goes.
        flow.reset();
        const bool landed = waitUntilIdle(rig.client, 5000);
        Q_UNUSED(landed);
    }

    AccountDeletionController& open(std::optional<QString> phone = kDeletionPhone)
    {
        flow = std::make_unique<AccountDeletionController>(api, std::move(phone), 10ms);
        if (!QTest::qWaitFor([this] { return !flow->loading(); }, 5000))
            qWarning("the deletion preview did not answer");
        return *flow;
    }
};

QJsonObject lossQuestion(int points, const QString& ticket)
{
    return QJsonObject{{"status", "CONFIRM_POINTS_LOSS"}, {"points", points}, {"ticket", ticket}};
}

} // namespace

class AccountDeletionControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without points at stake the code step deletes, and no loss is accepted on anyone's behalf.
    void codeStepWithoutLoss()
    {
        FlowRig t;
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(kDeletionCodeChallenge));
        t.rig.server.on("POST", "/me/deletion/confirm", FakeResponse::json(QJsonObject{{"status", "DELETED"}}));
        auto& flow = t.open();
        QVERIFY(!flow.preview().hasPointsLoss());
        flow.setAcknowledged(true);
        QCOMPARE(flow.acceptedLossMinor(), std::nullopt);
        flow.start();
        QVERIFY(flow.busy());
        QTRY_VERIFY(flow.codeChallenge());
        QVERIFY(!flow.busy());
        QVERIFY(!flow.isPolling());
        flow.confirm("123456");
        QTRY_VERIFY(flow.deleted());
        QCOMPARE(t.requests("confirm").constLast().object(),
                 (QJsonObject{{"challengeId", "ch-9"}, {"code", "123456"}}));
        QVERIFY(!flow.codeChallenge());
        QVERIFY(!flow.failure());
    }

    // A loss of less than one point is accepted only once acknowledged, with every poll; the
    // server's last question is answered with its ticket, and a ticket that ran out drops it.
    void smsStepWithAcknowledgedLoss()
    {
        FlowRig t{QJsonObject{{"forfeitPoints", 0}, {"forfeitPointsMinor", 250}}};
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(deletionSmsChallenge()));
        auto& flow = t.open();
        QVERIFY(flow.preview().hasPointsLoss());
        QCOMPARE(flow.acceptedLossMinor(), std::nullopt);
        flow.setAcknowledged(true);
        QCOMPARE(flow.acceptedLossMinor(), std::optional<qint64>(250));
        flow.start();
        QTRY_VERIFY(flow.reverseChallenge());
        QVERIFY(flow.isPolling());
        QTRY_VERIFY(t.requests("status").size() >= 2);
        QCOMPARE(t.requests("status").constFirst().object(),
                 (QJsonObject{{"requestId", "del-1"}, {"pollToken", "pt-1"}, {"acceptPointsLossMinor", 250}}));

        t.rig.server.on("POST", "/me/deletion/status",
                        FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"result", lossQuestion(3, "tk-5")}}));
        QTRY_VERIFY(flow.pointsQuestion());
        QCOMPARE(flow.pointsQuestion()->points, 3);
        QVERIFY(!flow.isPolling());
        QVERIFY(!flow.reverseChallenge());

        t.rig.server.on("POST", "/me/deletion/finalize", FakeResponse::error(400, "TICKET_INVALID"));
        flow.finalize();
        QTRY_VERIFY(!flow.busy());
        QCOMPARE(t.requests("finalize").constLast().object(), (QJsonObject{{"ticket", "tk-5"}}));
        QCOMPARE(flow.failure(), std::optional(Failure{"TICKET_INVALID"}));
        QVERIFY(!flow.pointsQuestion());
        // The acknowledgement stays, so the next start is one step away.
        QVERIFY(flow.acknowledged());
    }

    // The server may still ask about points the preview did not tell of: nothing is accepted
    // unseen, and the question waits for the user.
    void lossNeverAcceptedUnseen()
    {
        FlowRig t;
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(kDeletionCodeChallenge));
        t.rig.server.on("POST", "/me/deletion/confirm", FakeResponse::json(lossQuestion(40, "t")));
        t.rig.server.on("POST", "/me/deletion/finalize", FakeResponse::json(QJsonObject{{"status", "DELETED"}}));
        auto& flow = t.open();
        flow.setAcknowledged(true);
        flow.start();
        QTRY_VERIFY(flow.codeChallenge());
        flow.confirm("654321");
        QTRY_VERIFY(flow.pointsQuestion());
        QVERIFY(!t.requests("confirm").constLast().object().contains("acceptPointsLossMinor"));
        QVERIFY(!flow.deleted());
        QCOMPARE(t.requests("finalize").size(), 0);
        flow.finalize();
        QTRY_VERIFY(flow.deleted());
    }

    // A preview telling of another loss than the one acknowledged withdraws the acknowledgement.
    void anotherLossMustBeAcknowledgedAgain()
    {
        FlowRig t{QJsonObject{{"forfeitPoints", 2}, {"forfeitPointsMinor", 250}}};
        auto& flow = t.open();
        flow.setAcknowledged(true);
        QCOMPARE(flow.acceptedLossMinor(), std::optional<qint64>(250));

        // The same loss again keeps it.
        flow.load();
        QTRY_VERIFY(!flow.loading());
        QVERIFY(flow.acknowledged());

        t.rig.server.on("POST", "/me/deletion/preview",
                        FakeResponse::json(QJsonObject{{"forfeitPoints", 3}, {"forfeitPointsMinor", 300}}));
        flow.load();
        QTRY_VERIFY(!flow.loading());
        QVERIFY(!flow.acknowledged());
        QCOMPARE(flow.acceptedLossMinor(), std::nullopt);
    }

    // Of two preview loads the later one wins, whatever order the answers come in.
    void latestPreviewWins()
    {
        FlowRig t{QJsonObject{{"forfeitPoints", 1}, {"forfeitPointsMinor", 100}}};
        auto& flow = t.open();
        t.rig.server.holdAll("POST", "/me/deletion/preview");
        flow.load();
        flow.load();
        QTRY_COMPARE(t.rig.server.pending().size(), 2);
        const auto held = t.rig.server.pending();
        held.at(1)->respond(FakeResponse::json(QJsonObject{{"forfeitPoints", 7}, {"forfeitPointsMinor", 700}}));
        QTRY_VERIFY(!flow.loading());
        held.at(0)->respond(FakeResponse::json(QJsonObject{{"forfeitPoints", 5}, {"forfeitPointsMinor", 500}}));
        // The older answer changes nothing once it has been handled.
        QVERIFY(waitUntilIdle(t.rig.client));
        QCOMPARE(flow.preview().forfeitPoints, 7);
    }

    void failedPreviewIsAFailureWithoutCode()
    {
        FlowRig t;
        t.rig.server.on("POST", "/me/deletion/preview", FakeResponse::error(500, "BOOM"));
        auto& flow = t.open();
        QCOMPARE(flow.failure(), std::optional(Failure{}));
    }

    // Refusals and outcomes that lead back to the preview.
    void backToThePreview()
    {
        FlowRig t;
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::error(429, "OTP_TOO_SOON"));
        auto& flow = t.open();
        flow.setAcknowledged(true);
        flow.start();
        QTRY_VERIFY(!flow.busy());
        QCOMPARE(flow.failure(), std::optional(Failure{"OTP_TOO_SOON"}));
        QVERIFY(!flow.codeChallenge() && !flow.reverseChallenge());

        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(deletionSmsChallenge()));
        t.rig.server.on("POST", "/me/deletion/status", FakeResponse::json(QJsonObject{{"status", "LOCKED"}}));
        flow.start();
        QTRY_VERIFY(flow.expired());
        QVERIFY(!flow.failure());
        QVERIFY(!flow.reverseChallenge());
        QVERIFY(!flow.isPolling());

        t.rig.server.on("POST", "/me/deletion/status",
                        FakeResponse::json(QJsonObject{{"status", "BLOCKED"},
                                                       {"blockers", QJsonArray{QJsonObject{{"code", "ACTIVE_ORDERS"}},
                                                                               QJsonObject{{"code", "NEW"}}}}}));
        flow.start();
        QTRY_COMPARE(flow.blockers(), (QStringList{"ACTIVE_ORDERS", "NEW"}));
        QVERIFY(!flow.deleted());
    }

    // Back while a status answer is on its way: the answer changes nothing and polling stops.
    void backDropsTheStatusOnItsWay()
    {
        FlowRig t;
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(deletionSmsChallenge()));
        t.rig.server.holdAll("POST", "/me/deletion/status");
        auto& flow = t.open();
        flow.setAcknowledged(true);
        flow.start();
        QTRY_VERIFY(!t.rig.server.pending().isEmpty());
        flow.restart();
        QVERIFY(!flow.isPolling());
        QVERIFY(!flow.reverseChallenge());
        for (const auto& held : t.rig.server.pending())
            held->respond(FakeResponse::json(QJsonObject{{"status", "DELETED"}}));
        // The late answers change nothing once they have been handled.
        QVERIFY(waitUntilIdle(t.rig.client));
        QVERIFY(!flow.deleted());
    }
};

QTEST_MAIN(AccountDeletionControllerTest)
#include "account_deletion_controller_test.moc"
