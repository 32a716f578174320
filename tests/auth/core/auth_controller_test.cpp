/*
 * Drives the authentication controller through whole sign-in, restart and sign-out stories against
 * a fake server, a storage kept in memory and a clock the test can move. A test sets up answers,
 * runs an operation to its end and then reads the controller's stage, error, user and trust,
 * together with the requests that were sent. Work the controller starts by itself, such as the
 * trust check after a sign-in, is waited for with the QTRY macros. The last test links the
 * controller to push registration and follows it through repeated sign-ins.
 */
#include "tests/auth/core/auth_rig.h"
#include "tests/support/settle.h"
#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_push/data/firebase_push_transport.h"
#include "velmora_push/state/push_registrar.h"
#include "velmora_push/state/push_session_binding.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// Qt Test carries column values as metatypes, so the optional types have to be declared before a
// data row can hold them. The declarations specialise a Qt template and must stay outside any
// namespace.
Q_DECLARE_METATYPE(std::optional<QString>)
using OptionalProfile = std::optional<velmora::Profile>;
Q_DECLARE_METATYPE(OptionalProfile)

namespace {

const Tokens kTokens{"A1", "R1"};
const Profile kProfile{{"id", "u1"}, {"phone", kOwnerPhone}};

// The first flag chooses which sign-in path the controller takes: the reverse SMS or the typed
// code. The second switches on the emergency sign-in, which is off unless a test asks for it.
QJsonObject methodsAnswer(bool reverseSms, bool emergency = false)
{
    return QJsonObject{{"verification", reverseSms ? "reverse_sms" : "otp"},
                       {"phoneChange", true},
                       {"emergency", QJsonObject{{"active", emergency}}},
                       {"environment", "dev"}};
}

QJsonObject reverseAnswer(const QString& requestId, const QString& phone, const QString& op = "MOBILIS")
{
    return QJsonObject{
        {"mode", "send_sms"},
        {"requestId", requestId},
        {"pollToken", "pt-" + requestId},
        {"phone", phone},
        {"receiver", QJsonObject{{"phone", "+213661000222"}, {"operator", op}}},
        {"code", "4821"},
        {"smsBody", "VLM 4821"},
        {"links", QJsonObject{{"android", "sms:+213661000222?body=VLM%204821"},
                              {"ios", "sms:+213661000222&body=VLM%204821"},
                              {"smsto", "SMSTO:+213661000222:VLM 4821"}}},
        {"expiresAt", "2026-12-14T12:05:00Z"},
    };
}

// Runs an operation of the controller to its end.
#define RUN(task)                                                                                                      \
    do {                                                                                                               \
        auto run_ = start(task);                                                                                       \
        VM_AWAIT(run_);                                                                                                \
        QVERIFY(!run_->failed());                                                                                      \
    } while (false)

} // namespace

// Each slot builds a fresh rig, so sessions, answers and the clock do not carry over from one test
// or row to the next.
class AuthControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void phoneValidation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: refused without a request
        QTest::newRow("5 characters") << "05551" << QString();
        // One plus sign and 32 digits make 33 characters, one too many; the accepted row below has
        // 31 digits and so exactly 32 characters.
        QTest::newRow("33 characters") << "+" + QString(32, '5') << QString();
        // The fifth character is a lower-case L in place of the digit 1.
        QTest::newRow("a letter") << "0555l23456" << QString();
        QTest::newRow("a dash") << "0555-12-34-56" << QString();
        // These are digits to Unicode, so a check that accepts any Unicode digit would let them
        // through; only the ASCII ones may pass.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٠٥٥٥١٢٣٤٥٦") << QString();
        QTest::newRow("line break inside") << "0555\n123456" << QString();
        // Blanks at the ends are removed, while those between the groups are sent as typed.
        QTest::newRow("groups and outer blanks") << "  +213 555 12 34 56 "
                                                 << "+213 555 12 34 56";
        QTest::newRow("32 characters") << "+" + QString(31, '5') << "+" + QString(31, '5');
        QTest::newRow("local form") << "0555123456"
                                    << "0555123456";
    }
    void phoneValidation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        AuthRig rig;
        rig.server.on("POST", "/auth/otp/request", FakeResponse::json(QJsonObject{{"challengeId", "c1"}}));
        AuthController& auth = rig.controller();
        QSignalSpy changes(&auth, &AuthController::changed);

        // RUN also demands that the task did not fail. The controller reports a refused phone
        // through `error()` and not through the task, and the other tests rely on the same rule.
        RUN(auth.requestCode(typed));
        const auto requests = rig.server.requests("POST", "/auth/otp/request");
        if (sent.isEmpty()) {
            QCOMPARE(auth.error(), AuthError::phoneInvalid);
            QCOMPARE(auth.stage(), AuthStage::phone);
            QVERIFY(requests.isEmpty());
            // A refusal signals one change. A second signal would mean that the controller passed
            // through another state, such as busy, for a request it never sent.
            QCOMPARE(changes.size(), 1);
        } else {
            QCOMPARE(auth.error(), std::nullopt);
            QCOMPARE(auth.stage(), AuthStage::code);
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests.first().object().value("phone"), sent);
        }
        QVERIFY(!auth.busy());
    }

    void codeSignIn()
    {
        AuthRig rig;
        rig.server.on(
            "POST", "/auth/otp/request",
            FakeResponse::json(QJsonObject{
                {"challengeId", "c1"}, {"phone", kOwnerPhone}, {"resendAfterSeconds", 30}, {"devSms", true}}));
        // The answers are used in order: the first code that is sent meets the refusal, the second
        // the session. The badly formed codes further down must not reach the server, or they
        // would use up these answers.
        rig.server.onSequence("POST", "/auth/otp/verify",
                              {FakeResponse::error(400, "OTP_INVALID", "wrong code"),
                               FakeResponse::json(sessionAnswer("u1", kOwnerPhone, "A5", "R5"))});
        rig.server.on("GET", "/me", FakeResponse::json(meAnswer(kOwnerPhone, "UNVERIFIED")));
        AuthController& auth = rig.controller();
        QCOMPARE(auth.stage(), AuthStage::phone);

        RUN(auth.verify("123456")); // nothing pending: nothing happens
        QCOMPARE(rig.server.count("POST", "/auth/otp/verify"), 0);
        QCOMPARE(auth.error(), std::nullopt);

        auto requesting = start(auth.requestCode("0555 12 34 56"));
        // Read before any waiting: the controller has to be busy as soon as the operation starts,
        // so that a view can block a second press at once.
        QVERIFY(auth.busy());
        VM_AWAIT(requesting);
        QVERIFY(!auth.busy());
        QCOMPARE(auth.stage(), AuthStage::code);
        QCOMPARE(auth.otpChallenge()->challengeId, "c1");
        QVERIFY(auth.otpChallenge()->devSms);
        // The user typed the local form, but the challenge names a phone, and the server's form is
        // the one to show.
        QCOMPARE(auth.codePhone(), kOwnerPhone);

        // Five digits, seven digits, a blank inside and a blank in front. The last one holds six
        // digits and is still refused, so this code is not trimmed as a phone is.
        for (const QString bad : {"12345", "1234567", "123 456", " 123456"}) {
            RUN(auth.verify(bad));
            QCOMPARE(auth.error(), AuthError::codeInvalid);
        }
        QCOMPARE(rig.server.count("POST", "/auth/otp/verify"), 0);

        RUN(auth.verify("654321"));
        QCOMPARE(auth.error(), AuthError::otpInvalid);
        QCOMPARE(auth.errorCode(), "OTP_INVALID");
        QCOMPARE(auth.stage(), AuthStage::code); // the challenge survives for a retry
        QVERIFY(auth.otpChallenge());

        RUN(auth.verify("123456"));
        // The retry goes out with the same challenge identifier as the refused attempt; a new code
        // request is not needed after a mistyped code.
        QCOMPARE(rig.server.requests("POST", "/auth/otp/verify").last().object(),
                 (QJsonObject{{"challengeId", "c1"}, {"code", "123456"}}));
        // Success must clear both halves of the earlier refusal, the error and the server's code.
        QCOMPARE(auth.error(), std::nullopt);
        QCOMPARE(auth.errorCode(), std::nullopt);
        QCOMPARE(auth.stage(), AuthStage::signedIn);
        QCOMPARE(auth.user(), (SessionUser{"u1", kOwnerPhone}));
        QCOMPARE(rig.store.tokens(), (Tokens{"A5", "R5"}));
        // The trust check runs on its own and, for an unverified number, asks for fresh
        // capabilities before the confirmation screen shows.
        QTRY_VERIFY(auth.showPhoneConfirm());
        QCOMPARE(auth.trust().phoneVerification, "UNVERIFIED");
        // The trust check already uses the token from the new session, so the session must be
        // stored before the check starts.
        QCOMPARE(rig.server.requests("GET", "/me").first().header("authorization"), "Bearer A5");
        QCOMPARE(rig.server.count("GET", "/auth/methods"), 1);

        auth.confirmLater();
        // Read without waiting: postponing takes effect within the call.
        QVERIFY(!auth.showPhoneConfirm());
    }

    void failuresMapToErrors_data()
    {
        QTest::addColumn<bool>("reverseSms"); // the failure comes from the verification API
        QTest::addColumn<int>("status");      // -1: the connection breaks
        QTest::addColumn<QString>("code");
        QTest::addColumn<AuthError>("error");
        // The server's code is kept beside the mapped error. An empty optional means that there
        // was none to keep, which differs from an empty text.
        QTest::addColumn<std::optional<QString>>("errorCode");
        const std::optional<QString> none;
        QTest::newRow("too many") << false << 429 << "OTP_TOO_SOON" << AuthError::tooMany
                                  << std::optional<QString>("OTP_TOO_SOON");
        QTest::newRow("suspended") << false << 403 << "ACCOUNT_SUSPENDED" << AuthError::suspended
                                   << std::optional<QString>("ACCOUNT_SUSPENDED");
        // Both networks rows expect the same pair, so a broken connection looks the same to a view
        // whichever API was in use.
        QTest::newRow("network") << false << -1 << "" << AuthError::network << std::optional<QString>("NETWORK");
        QTest::newRow("v2 network") << true << -1 << "" << AuthError::network << std::optional<QString>("NETWORK");
        QTest::newRow("v2 refused") << true << 503 << "VERIFICATION_UNAVAILABLE" << AuthError::generic
                                    << std::optional<QString>("VERIFICATION_UNAVAILABLE");
        // Status 200 with a body that has only a phone: there is no challenge identifier to work
        // with, so the error is the generic one and no code goes with it.
        QTest::newRow("unreadable answer") << false << 200 << "" << AuthError::generic << none;
    }
    void failuresMapToErrors()
    {
        QFETCH(bool, reverseSms);
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(AuthError, error);
        QFETCH(std::optional<QString>, errorCode);
        AuthRig rig;
        rig.server.on("GET", "/auth/methods", FakeResponse::json(methodsAnswer(reverseSms)));
        const FakeResponse answer = status < 0      ? FakeResponse::closeMidway()
                                    : status == 200 ? FakeResponse::json(QJsonObject{{"phone", kOwnerPhone}})
                                                    : FakeResponse::error(status, code, "refused");
        rig.server.on("POST", reverseSms ? "/auth/verify/start" : "/auth/otp/request", answer);
        AuthController& auth = rig.controller();
        // The capabilities are loaded first because they decide which of the two addresses
        // `requestCode` calls; the failing answer above is set on that one.
        RUN(auth.refreshMethods());

        RUN(auth.requestCode(kOwnerPhone));
        QCOMPARE(auth.error(), error);
        QCOMPARE(auth.errorCode(), errorCode);
        // A failed request leaves the user on the phone stage, where the number can be sent again.
        QCOMPARE(auth.stage(), AuthStage::phone);
        QVERIFY(!auth.busy());
    }

    // Goes through the reverse SMS by hand: the test asks for the status itself and passes the
    // verified session on to the controller. The test after this one leaves both to the
    // controller.
    void reverseSmsVerified()
    {
        AuthRig rig;
        rig.server.on("GET", "/auth/methods", FakeResponse::json(methodsAnswer(true)));
        rig.server.on("POST", "/auth/verify/start", FakeResponse::json(reverseAnswer("rq-1", kOwnerPhone)));
        rig.server.onSequence(
            "POST", "/auth/verify/status",
            {FakeResponse::json(QJsonObject{{"status", "PENDING"}, {"lastMismatch", "WRONG_RECEIVER"}}),
             FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"session", sessionAnswer("u1", kOwnerPhone)}})});
        AuthController& auth = rig.controller();
        RUN(auth.refreshMethods());
        QVERIFY(auth.methods().reverseSms);

        RUN(auth.requestCode(kOwnerPhone));
        QCOMPARE(auth.stage(), AuthStage::phone); // the reverse-SMS view takes over
        QVERIFY(auth.reverseChallenge());
        // A copy, because adopting the session below removes the controller's own challenge while
        // this test still needs the values.
        const ReverseChallenge challenge = *auth.reverseChallenge();
        QCOMPARE(challenge.requestId, "rq-1");
        QCOMPARE(rig.server.count("POST", "/auth/otp/request"), 0);

        // The first answer is pending with a reason for the mismatch, which must reach the caller
        // as it was sent; the second is verified and brings the session.
        auto pending = start(auth.v2Api().status(challenge));
        VM_AWAIT(pending);
        QCOMPARE(pending->value->state, VerifyState::pending);
        QCOMPARE(pending->value->lastMismatch, "WRONG_RECEIVER");
        auto verified = start(auth.v2Api().status(challenge));
        VM_AWAIT(verified);
        QCOMPARE(verified->value->state, VerifyState::verified);
        QCOMPARE(rig.server.requests("POST", "/auth/verify/status").last().object(),
                 (QJsonObject{{"requestId", "rq-1"}, {"pollToken", "pt-rq-1"}}));

        // A malformed session changes nothing; the real one signs in.
        QVERIFY_THROWS_EXCEPTION(ApiFormatError, auth.adoptV2Session(QJsonObject{{"accessToken", "x"}}));
        QVERIFY(auth.reverseChallenge());
        QCOMPARE(auth.stage(), AuthStage::phone);
        // Adoption works within the call, so stage, challenge and user can be checked straight
        // after it. The trust check comes later on its own and is waited for.
        auth.adoptV2Session(*verified->value->session);
        QCOMPARE(auth.stage(), AuthStage::signedIn);
        QVERIFY(!auth.reverseChallenge());
        QCOMPARE(auth.user()->id, "u1");
        QTRY_COMPARE(rig.server.count("GET", "/me"), 1);
        QTRY_COMPARE(auth.trust().phone, kOwnerPhone);
    }

    // The controller runs the verification of each reverse-SMS challenge on its own time base: a
    // verified SMS signs in, going back drops the challenge, and a new challenge gets a new run.
    void reverseSmsRunsItsVerification()
    {
        using namespace std::chrono_literals;
        AuthRig rig;
        rig.server.on("GET", "/auth/methods", FakeResponse::json(methodsAnswer(true)));
        rig.server.onSequence("POST", "/auth/verify/start",
                              {FakeResponse::json(reverseAnswer("rq-1", kOwnerPhone)),
                               FakeResponse::json(reverseAnswer("rq-2", kOwnerPhone))});
        // The answer stays pending until the test sets this flag, so the test decides when the SMS
        // counts as received. The handler shares ownership of it.
        auto verifiedNext = std::make_shared<bool>(false);
        rig.server.on("POST", "/auth/verify/status", [verifiedNext](const RecordedRequest&) {
            if (*verifiedNext)
                return FakeResponse::json(
                    QJsonObject{{"status", "VERIFIED"}, {"session", sessionAnswer("u1", kOwnerPhone)}});
            return FakeResponse::json(QJsonObject{{"status", "PENDING"}});
        });
        AuthController& auth = rig.controller();
        ReverseVerifyTiming timing;
        timing.tick = 10ms;
        // A poll second lasts 10 ms here, so polling that would take seconds is over quickly. The
        // timing is set before a challenge exists, so the first run already starts with it.
        timing.pollSecond = 10ms;
        auth.setReverseTiming(timing);
        RUN(auth.refreshMethods());
        QVERIFY(!auth.reverseFlow());

        RUN(auth.requestCode(kOwnerPhone));
        // A QPointer turns null when its object is deleted, which lets the test see that the
        // controller really discards the old run and does not just stop handing it out.
        QPointer<ReverseVerifyController> first = auth.reverseFlow();
        QVERIFY(first);
        QCOMPARE(first->challenge().requestId, "rq-1");
        QVERIFY(first->isPolling());
        // The expiry is read from the controller's clock.
        QCOMPARE(first->now(), rig.clock.now());
        QTRY_VERIFY(rig.server.count("POST", "/auth/verify/status") >= 1);

        first->cancel();
        // Cancelling the run reaches the controller through the event loop or later, so the result
        // is waited for. The object's deletion gets a wait of its own below.
        QTRY_VERIFY(!auth.reverseChallenge());
        QVERIFY(!auth.reverseFlow());
        QTRY_VERIFY(!first);
        QCOMPARE(auth.stage(), AuthStage::phone);

        RUN(auth.requestCode(kOwnerPhone));
        QPointer<ReverseVerifyController> second = auth.reverseFlow();
        QVERIFY(second);
        // The second request takes the second answer of the sequence; a run left over from the
        // first challenge would still show "rq-1".
        QCOMPARE(second->challenge().requestId, "rq-2");
        *verifiedNext = true;
        // Nothing here calls `adoptV2Session`: the run finds the verified status and the
        // controller signs in by itself.
        QTRY_COMPARE(auth.stage(), AuthStage::signedIn);
        QCOMPARE(auth.user()->id, "u1");
        QVERIFY(!auth.reverseChallenge());
        QTRY_VERIFY(!second);
        QTRY_COMPARE(auth.trust().phone, kOwnerPhone);
    }

    // Covers the ways a reverse SMS ends without a sign-in: another operator is chosen, the
    // challenge expires, or the user goes back.
    void reverseSmsSwitchedExpiredAndCancelled()
    {
        AuthRig rig;
        rig.server.on("GET", "/auth/methods", FakeResponse::json(methodsAnswer(true)));
        rig.server.on("POST", "/auth/verify/start", FakeResponse::json(reverseAnswer("rq-1", kOwnerPhone)));
        rig.server.on("POST", "/auth/verify/switch", FakeResponse::json(reverseAnswer("rq-2", kOwnerPhone, "DJEZZY")));
        rig.server.on("POST", "/auth/verify/status", FakeResponse::json(QJsonObject{{"status", "EXPIRED"}}));
        AuthController& auth = rig.controller();
        RUN(auth.refreshMethods());
        RUN(auth.requestCode(kOwnerPhone));

        // The switch sends the identifiers and the code of the old challenge with the operator
        // wanted. The answer is a complete new challenge, "rq-2", with its own token.
        auto switched = start(auth.v2Api().switchTo(*auth.reverseChallenge(), Operator::djezzy));
        VM_AWAIT(switched);
        QCOMPARE(
            rig.server.requests("POST", "/auth/verify/switch").first().object(),
            (QJsonObject{{"requestId", "rq-1"}, {"pollToken", "pt-rq-1"}, {"code", "4821"}, {"operator", "DJEZZY"}}));
        QCOMPARE(switched->value->requestId, "rq-2");
        QCOMPARE(switched->value->receiverOperator, Operator::djezzy);

        auto expired = start(auth.v2Api().status(*switched->value));
        VM_AWAIT(expired);
        // Expiry is an ordinary state of the answer and not a failed call, so the task has a value
        // to read.
        QCOMPARE(expired->value->state, VerifyState::expired);

        auth.cancelReverse();
        QVERIFY(!auth.reverseChallenge());
        QCOMPARE(auth.stage(), AuthStage::phone);
        // Going back is the user's choice, so no error may be left on the phone stage.
        QCOMPARE(auth.error(), std::nullopt);
    }

    // The server may hand out a typed code without naming the phone: the resend must go to the
    // number that was typed, not to an empty one.
    void resendGoesToThePhoneTheCodeWentTo_data()
    {
        // An undefined value stands for a missing key; the test then leaves "phone" out of the
        // answer. An empty text is a case of its own and must be treated like the missing one.
        QTest::addColumn<QJsonValue>("answerPhone");
        QTest::addColumn<QString>("resentTo");
        QTest::newRow("challenge without phone") << QJsonValue(QJsonValue::Undefined) << "0555 12 34 56";
        QTest::newRow("challenge with empty phone") << QJsonValue("") << "0555 12 34 56";
        QTest::newRow("challenge with its phone") << QJsonValue(kOwnerPhone) << kOwnerPhone;
    }
    void resendGoesToThePhoneTheCodeWentTo()
    {
        QFETCH(QJsonValue, answerPhone);
        QFETCH(QString, resentTo);
        AuthRig rig;
        rig.server.on("GET", "/auth/methods", FakeResponse::json(methodsAnswer(true)));
        // The capabilities offer the reverse SMS, yet the server answers with a typed code. The
        // mode in the answer decides, so the controller has to move on to the code stage.
        QJsonObject typed{{"mode", "enter_code"}, {"challengeId", "c7"}, {"resendAfterSeconds", 60}};
        if (!answerPhone.isUndefined())
            typed.insert("phone", answerPhone);
        rig.server.on("POST", "/auth/verify/start", FakeResponse::json(typed));
        AuthController& auth = rig.controller();
        RUN(auth.refreshMethods());
        RUN(auth.requestCode(" 0555 12 34 56 "));
        QCOMPARE(auth.stage(), AuthStage::code);
        // The number to resend to is the typed one without its outer blanks, unless the challenge
        // names a phone.
        QCOMPARE(auth.codePhone(), resentTo);

        // The countdown follows the controller's clock.
        QCOMPARE(auth.resendSecondsLeft(), 60);
        rig.clock.advanceMs(59'500);
        // After 59.5 of 60 seconds half a second is left and 1 is shown, so the count rounds up.
        // It reaches 0 only when the full time has passed, and a resend is never offered early.
        QCOMPARE(auth.resendSecondsLeft(), 1);
        rig.clock.advanceMs(500);
        QCOMPARE(auth.resendSecondsLeft(), 0);

        RUN(auth.resendCode());
        QCOMPARE(auth.error(), std::nullopt);
        const auto starts = rig.server.requests("POST", "/auth/verify/start");
        QCOMPARE(starts.size(), 2);
        // The resend uses the same address as the first request and starts a new challenge there,
        // which explains the two starts counted above.
        QCOMPARE(starts.last().object().value("phone"), resentTo);
        QCOMPARE(auth.resendSecondsLeft(), 60); // a new challenge, a new countdown

        auth.changePhone();
        QCOMPARE(auth.stage(), AuthStage::phone);
        // Changing the phone drops the challenge, and that leaves the following resend with
        // nothing to act on.
        QVERIFY(!auth.otpChallenge());
        RUN(auth.resendCode()); // nothing pending: nothing is sent
        QCOMPARE(rig.server.count("POST", "/auth/verify/start"), 2);
    }

    // Signs in with a staff code after two refusals, one from the server and one from the
    // controller's own phone check.
    void staffCode()
    {
        AuthRig rig;
        rig.server.onSequence("POST", "/auth/partner-code",
                              {FakeResponse::error(400, "INVALID_LOGIN_CODE", "Invalid or expired code"),
                               FakeResponse::json(sessionAnswer("u4", "+213661987654"))});
        AuthController& auth = rig.controller();

        RUN(auth.signInWithStaffCode("0661987654", "111111"));
        QCOMPARE(auth.error(), AuthError::generic);
        // The mapped error is only the generic one, so the server's code is what lets a view show
        // the message for a wrong staff code.
        QCOMPARE(auth.errorCode(), "INVALID_LOGIN_CODE");
        QCOMPARE(auth.stage(), AuthStage::phone);

        // A following invalid phone shows the phone message, not the staff-code one.
        RUN(auth.signInWithStaffCode("06619", "246810"));
        QCOMPARE(auth.error(), AuthError::phoneInvalid);
        QCOMPARE(auth.errorCode(), std::nullopt);
        // The phone with 5 characters was refused before sending. The count stays at 1 and the
        // good answer is still waiting in the sequence.
        QCOMPARE(rig.server.count("POST", "/auth/partner-code"), 1);

        rig.server.on("GET", "/me", FakeResponse::json(meAnswer("+213661987654")));
        // Phone and code both lose their outer blanks here, unlike the typed code in `verify`.
        RUN(auth.signInWithStaffCode(" 0661987654 ", " 246810 "));
        QCOMPARE(rig.server.requests("POST", "/auth/partner-code").last().object(),
                 (QJsonObject{{"phone", "0661987654"}, {"code", "246810"}}));
        QCOMPARE(auth.stage(), AuthStage::signedIn);
        QCOMPARE(auth.user(), (SessionUser{"u4", "+213661987654"}));
        QTRY_COMPARE(auth.trust().phone, "+213661987654");
    }

    void emergencySignInThenRestart()
    {
        // The storage lives outside both rigs. Leaving the inner block plays the end of the
        // program, and the second rig on the same storage plays the next start.
        auto backend = std::make_shared<MemoryBackend>();
        QString deviceId;
        {
            AuthRig rig(backend);
            rig.server.on("GET", "/auth/methods", FakeResponse::json(methodsAnswer(false, true)));
            rig.server.on("POST", "/auth/emergency/start", FakeResponse::json(sessionAnswer("u5", "+213770456789")));
            AuthController& auth = rig.controller();
            RUN(auth.refreshMethods());
            QVERIFY(auth.methods().emergency);

            RUN(auth.continueUnverified(" 0770 45 67 89 "));
            const auto sent = rig.server.requests("POST", "/auth/emergency/start").first().object();
            QCOMPARE(sent.value("phone"), "0770 45 67 89");
            deviceId = sent.value("deviceId").toString();
            QVERIFY(DeviceIdHolder::isValidDeviceId(deviceId));
            // The identifier sent to the server is the one in storage, so a later run can be
            // recognised as the same device.
            QCOMPARE(backend->values.value(DeviceIdHolder::storageKey), deviceId);

            QCOMPARE(auth.stage(), AuthStage::signedIn);
            QCOMPARE(auth.trust().phone, "+213770456789");
            QCOMPARE(auth.trust().phoneVerification, "UNVERIFIED");
            // The number does need confirming; the screen stays hidden only because the emergency
            // start counts as having chosen "later".
            QVERIFY(auth.trust().partnerNeedsConfirm());
            QVERIFY(auth.confirmLaterChosen());
            QVERIFY(!auth.showPhoneConfirm()); // postponed for this run
            // No trust check after an emergency start: nothing is under way once the events have run.
            QVERIFY(waitUntilIdle(rig.client));
            QCOMPARE(rig.server.count("GET", "/me"), 0);
            // The session must be in storage before the first rig goes, or the second would have
            // nothing to restore.
            QVERIFY(rig.settle());
        }
        // The next run restores the session and takes the trust from "/me": the postponement is over.
        AuthRig rig(backend);
        // The stored session is loaded before the controller is asked for, because the
        // controller's stage is read right after that with no wait.
        QVERIFY(rig.reload());
        rig.server.on("GET", "/me", FakeResponse::json(meAnswer("+213770456789", "UNVERIFIED")));
        AuthController& auth = rig.controller();
        QCOMPARE(auth.stage(), AuthStage::signedIn);
        // Before "/me" has answered nothing is known about the number, so nothing may be asked
        // yet. The next line waits for that answer.
        QVERIFY(!auth.showPhoneConfirm());
        QTRY_VERIFY(auth.showPhoneConfirm());
        auto id = start(rig.deviceIds.id());
        VM_AWAIT(id);
        QCOMPARE(*id->value, deviceId);
    }

    // A session is restored only from tokens together with a profile that has both identifier and
    // phone; with either part missing the user has to sign in again.
    void restoreAtStart_data()
    {
        QTest::addColumn<bool>("hasTokens");
        QTest::addColumn<std::optional<Profile>>("profile");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("tokens and full profile") << true << std::optional<Profile>(kProfile) << true;
        QTest::newRow("profile without phone") << true << std::optional<Profile>(Profile{{"id", "u1"}}) << false;
        QTest::newRow("tokens without profile") << true << std::optional<Profile>() << false;
        QTest::newRow("nothing stored") << false << std::optional<Profile>() << false;
    }
    void restoreAtStart()
    {
        QFETCH(bool, hasTokens);
        QFETCH(std::optional<Profile>, profile);
        QFETCH(bool, signedIn);
        AuthRig rig;
        if (hasTokens)
            QVERIFY(rig.storeSession(kTokens, profile));
        AuthController& auth = rig.controller();
        // Read at once, without waiting for the server: the stored data alone decides the stage.
        QCOMPARE(auth.stage() == AuthStage::signedIn, signedIn);
        if (signedIn) {
            QCOMPARE(auth.user(), (SessionUser{"u1", kOwnerPhone}));
            QTRY_COMPARE(auth.trust().phone, kOwnerPhone);
        } else {
            QVERIFY(!auth.user());
            QVERIFY(waitUntilIdle(rig.client)); // nothing is under way once the events have run
            // Without a restored user there is nobody to check, so no trust request may go out.
            // The wait before it gives a wrong one time to be sent.
            QCOMPARE(rig.server.count("GET", "/me"), 0);
        }
    }

    // A 401 whose refresh is refused ends the session through the ApiClient. The controller goes
    // back to the phone stage and forgets everything about that user, as a sign-out does.
    void expiryThroughTheClientClearsIdentity()
    {
        AuthRig rig;
        QVERIFY(rig.storeSession(kTokens, kProfile));
        rig.server.on("GET", "/me", FakeResponse::json(meAnswer(kOwnerPhone, "UNVERIFIED")));
        AuthController& auth = rig.controller();
        // The test waits for the trust and then chooses "later", so that there is something to
        // forget when the session ends.
        QTRY_COMPARE(auth.trust().phoneVerification, "UNVERIFIED");
        auth.confirmLater();
        QCOMPARE(auth.trust().phone, kOwnerPhone);

        rig.server.on("GET", "/me", FakeResponse::error(401, "UNAUTHORIZED"));
        rig.server.on("POST", "/auth/refresh", FakeResponse::error(401, "INVALID_REFRESH_TOKEN"));
        // The check is refused, the one refresh is refused too, and the session ends; even so the
        // operation itself completes without a failure.
        RUN(auth.checkTrust());
        QCOMPARE(rig.server.count("POST", "/auth/refresh"), 1);
        QCOMPARE(auth.stage(), AuthStage::phone);
        QCOMPARE(auth.error(), AuthError::sessionExpired);
        // The expiry has an error of its own, and the server's refresh code is not passed on as
        // `errorCode`.
        QCOMPARE(auth.errorCode(), std::nullopt);
        QVERIFY(!auth.busy());
        QVERIFY(!auth.user());
        QCOMPARE(auth.trust(), PhoneTrustStatus());
        QVERIFY(!auth.confirmLaterChosen());
        QVERIFY(!rig.store.tokens());

        // Back on the login screen a further expiry changes nothing.
        QSignalSpy changes(&auth, &AuthController::changed);
        auto again = start(rig.api.meStatus());
        VM_AWAIT(again);
        QVERIFY(again->failed());
        QCOMPARE(changes.size(), 0);
        QCOMPARE(auth.error(), AuthError::sessionExpired);

        // The next person starts from a clean slate.
        rig.server.on("POST", "/auth/partner-code", FakeResponse::json(sessionAnswer("u6", "+213661222333")));
        rig.server.on("GET", "/me", FakeResponse::json(meAnswer("+213661222333")));
        RUN(auth.signInWithStaffCode("0661222333", "246810"));
        QCOMPARE(auth.stage(), AuthStage::signedIn);
        // Checked before the new trust answer has to be there: even in that gap the previous
        // person's phone may not show.
        QVERIFY(auth.trust().phone != kOwnerPhone);
        QVERIFY(!auth.showPhoneConfirm());
        QTRY_COMPARE(auth.trust().phone, "+213661222333");
    }

    // A trust answer that arrives after the user left describes the previous person: dropped.
    void lateTrustAnswerAfterLogoutIsDropped()
    {
        AuthRig rig;
        QVERIFY(rig.storeSession(kTokens, kProfile));
        // The server keeps the request without an answer, so the test can place the answer after
        // the sign-out. The wait below makes sure the request has arrived first.
        rig.server.holdAll("GET", "/me");
        AuthController& auth = rig.controller();
        QTRY_COMPARE(rig.server.pending().size(), 1);

        RUN(auth.logout());
        QCOMPARE(auth.stage(), AuthStage::phone);
        rig.server.pending().first()->respond(FakeResponse::json(meAnswer(kOwnerPhone, "UNVERIFIED")));
        QVERIFY(waitUntilIdle(rig.client)); // the late answer must change nothing: checked once handled
        QCOMPARE(auth.trust(), PhoneTrustStatus());
    }

    // Signs out with a broken connection and separates what belongs to the user, which goes, from
    // what belongs to the device or this run, which stays.
    void logoutWhileOffline()
    {
        AuthRig rig;
        QVERIFY(rig.storeSession(kTokens, kProfile));
        rig.server.on("GET", "/auth/methods", FakeResponse::json(methodsAnswer(false, true)));
        rig.server.on("POST", "/auth/logout", FakeResponse::closeMidway());
        AuthController& auth = rig.controller();
        QTRY_COMPARE(auth.trust().phone, kOwnerPhone);
        RUN(auth.refreshMethods());
        auth.sessionSwitched(); // epoch 1
        // A switch of session clears the trust within the call; the value comes back only with the
        // answer of a new check.
        QCOMPARE(auth.trust(), PhoneTrustStatus());
        QTRY_COMPARE(auth.trust().phone, kOwnerPhone);
        auto before = start(rig.deviceIds.id());
        VM_AWAIT(before);

        auto out = start(auth.logout());
        QVERIFY(auth.busy());
        VM_AWAIT(out);
        QCOMPARE(auth.stage(), AuthStage::phone);
        QVERIFY(!auth.busy());
        QVERIFY(!auth.user());
        // The broken connection is not shown to the user, because the sign-out has done its work
        // on the device.
        QCOMPARE(auth.error(), std::nullopt);
        QVERIFY(auth.methods().emergency); // kept
        QCOMPARE(auth.sessionEpoch(), 1);  // kept
        QVERIFY(rig.settle());
        QVERIFY(!rig.backend->values.contains(kSessionKey));
        auto after = start(rig.deviceIds.id());
        VM_AWAIT(after);
        // The device identifier has to survive a sign-out, both in memory and in storage.
        QCOMPARE(*after->value, *before->value);
        QCOMPARE(rig.backend->values.value(DeviceIdHolder::storageKey), *before->value);
    }

    // Callers that ask for the capabilities at the same time share one request, a sign-in waits
    // for it, and later refreshes are ordered by when they were started.
    void methodsLoadIsShared()
    {
        AuthRig rig;
        rig.server.holdAll("GET", "/auth/methods");
        rig.server.on("POST", "/auth/verify/start", FakeResponse::json(reverseAnswer("rq-1", kOwnerPhone)));
        AuthController& auth = rig.controller();

        // Three users of one load: two callers and a sign-in, which cannot choose its path before
        // the answer is there.
        auto first = start(auth.loadMethods());
        auto second = start(auth.loadMethods());
        auto signIn = start(auth.requestCode(kOwnerPhone)); // waits for the capabilities
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // Nothing may be sent before the capabilities: the held request is the only one under way.
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(rig.client), 1);
        QVERIFY(!signIn->done);
        // Both sign-in addresses are counted together, since a request to either one would mean
        // the controller had guessed the path.
        QCOMPARE(rig.server.count("POST", "/auth/otp/request") + rig.server.count("POST", "/auth/verify/start"), 0);

        // Kept so that this reply, already answered, can be taken out of the list of pending ones
        // later.
        const auto firstReply = rig.server.pending().first();
        firstReply->respond(FakeResponse::json(methodsAnswer(true)));
        VM_AWAIT(first);
        VM_AWAIT(second);
        VM_AWAIT(signIn);
        QCOMPARE(rig.server.count("GET", "/auth/methods"), 1);
        QVERIFY(first->value->reverseSms);
        QVERIFY(second->value->reverseSms);
        QVERIFY(auth.methods().reverseSms);
        QCOMPARE(rig.server.count("POST", "/auth/verify/start"), 1); // the path the capabilities chose
        QVERIFY(auth.reverseChallenge());

        // A refresh asks again; an older answer arriving after a newer one does not win. (An
        // answered reply stays listed while its connection lives, so the replies are picked by
        // arrival.)
        auto older = start(auth.refreshMethods());
        // Waiting for the count to reach 2 before the next refresh starts fixes the order of
        // arrival: index 0 of the remaining replies is the older one, index 1 the newer.
        QTRY_COMPARE(rig.server.count("GET", "/auth/methods"), 2);
        auto newer = start(auth.refreshMethods());
        QTRY_COMPARE(rig.server.count("GET", "/auth/methods"), 3);
        auto replies = rig.server.pending();
        replies.removeOne(firstReply);
        QCOMPARE(replies.size(), 2);
        replies.at(1)->respond(FakeResponse::json(methodsAnswer(false, true)));
        VM_AWAIT(newer);
        // Now the older request gets its answer last. Keeping whatever arrives last would bring
        // back the reverse SMS and lose the emergency sign-in.
        replies.at(0)->respond(FakeResponse::json(methodsAnswer(true)));
        VM_AWAIT(older);
        QVERIFY(older->value->reverseSms); // its caller still gets its own answer
        QVERIFY(auth.methods().emergency);
        QVERIFY(!auth.methods().reverseSms);
    }

    void sessionSwitched()
    {
        AuthRig rig;
        QVERIFY(rig.storeSession(kTokens, kProfile));
        rig.server.on("GET", "/me", FakeResponse::json(meAnswer(kOwnerPhone, "UNVERIFIED")));
        AuthController& auth = rig.controller();
        QTRY_VERIFY(auth.showPhoneConfirm());

        // The staff PIN sign-in stored the employee's session, with an empty phone in the profile.
        rig.server.on("GET", "/me", FakeResponse::json(meAnswer("+213661000999")));
        // The session is written straight to the store, past the controller, which learns of it
        // only through `sessionSwitched`.
        rig.store.write(Tokens{"E1", "ER1"});
        rig.store.writeProfile(Profile{{"id", "e7"}, {"phone", ""}});
        // Created after the writes, so the one change counted below belongs to the switch itself.
        QSignalSpy changes(&auth, &AuthController::changed);
        auth.sessionSwitched();
        QCOMPARE(auth.sessionEpoch(), 1);
        // An empty phone is accepted here, as long as the profile has the key. The profile below
        // without a phone key is not.
        QCOMPARE(auth.user(), (SessionUser{"e7", ""}));
        QCOMPARE(auth.stage(), AuthStage::signedIn);
        QVERIFY(!auth.showPhoneConfirm()); // the owner's pending confirmation is not the employee's
        QCOMPARE(changes.size(), 1);
        QTRY_COMPARE(auth.trust().phone, "+213661000999");
        // The new trust check runs with the employee's token and not with the owner's.
        QCOMPARE(rig.server.requests("GET", "/me").last().header("authorization"), "Bearer E1");

        // A store without a complete profile leaves user and epoch as they are.
        rig.store.writeProfile(Profile{{"id", "e8"}});
        auth.sessionSwitched();
        // The epoch counts completed switches only, so a refused one must not move it.
        QCOMPARE(auth.sessionEpoch(), 1);
        QCOMPARE(auth.user()->id, "e7");
        QVERIFY(rig.settle());
    }

    void phoneConfirmed()
    {
        AuthRig rig;
        QVERIFY(rig.storeSession(kTokens, kProfile));
        rig.server.on("GET", "/me", FakeResponse::json(meAnswer(kOwnerPhone, "UNVERIFIED")));
        AuthController& auth = rig.controller();
        QTRY_VERIFY(auth.showPhoneConfirm());

        // The confirmation brings a whole new session, so tokens and phone change together with
        // the trust. All of it is done within the call and is checked without waiting.
        auth.phoneConfirmed(sessionAnswer("u1", "+213661000111", "A7", "R7"));
        QVERIFY(!auth.showPhoneConfirm());
        QCOMPARE(auth.trust(), PhoneTrustStatus());
        QCOMPARE(auth.user()->phone, "+213661000111");
        QCOMPARE(rig.store.tokens(), (Tokens{"A7", "R7"}));
        QVERIFY(rig.settle());
    }

    // Checks that push registration starts with a sign-in and stops with a sign-out, several times
    // over on the same objects.
    void pushFollowsSignIn()
    {
        AuthRig rig;
        rig.server.on("POST", "/auth/partner-code", FakeResponse::json(sessionAnswer("u4", "+213661987654")));
        rig.server.on("GET", "/me", FakeResponse::json(meAnswer("+213661987654")));
        AuthController& auth = rig.controller();
        FirebasePushTransport transport;
        PushRegistrar registrar(PushApp::restaurant, transport, PushRegistrar::postingTo(rig.client));
        PushSessionBinding binding(registrar, auth);
        QVERIFY(!binding.started());

        // The generation must read 1, 2 and 3 after the rounds. Repeating them shows an extra stop
        // as a wrong number and proves that the binding starts again after a stop.
        for (int round = 1; round <= 3; ++round) {
            RUN(auth.signInWithStaffCode("0661987654", "246810"));
            QVERIFY(binding.started());
            QTRY_COMPARE(auth.trust().phone, "+213661987654"); // the trust check has finished
            RUN(auth.logout());
            QVERIFY(!binding.started());
            QTRY_COMPARE(registrar.generation(), round); // one stop per sign-out
        }
        QCOMPARE(registrar.state(), PushState::off);
        QVERIFY(!registrar.deviceToken());
        // There was no device token in any round, so there was nothing to register with the
        // server.
        QCOMPARE(rig.server.count("POST", "/notifications/devices"), 0);
        // The last sign-out's storage write lands before the program ends.
        QVERIFY(rig.settle());
    }
};

QTEST_GUILESS_MAIN(AuthControllerTest)
#include "auth_controller_test.moc"
