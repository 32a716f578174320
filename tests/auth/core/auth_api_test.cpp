/*
 * Runs the authentication API and the device identifier holder against a fake HTTP server and a
 * storage kept in memory. A typical test sets up the server's answers, starts an asynchronous
 * call, waits for it, and then compares the result with the requests the server recorded. Tests
 * that write a session let the storage settle before they look at it. Restarts are played by
 * building a second holder on the same storage.
 */
#include "tests/auth/core/auth_rig.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_foundation/core/api/api_exception.h"

#include <QJsonArray>
#include <QSet>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The session in place before a call. The adoption rows use A2, R2 and u2 instead, so a partly
// replaced session shows up in the comparison.
const Tokens kOldTokens{"A1", "R1"};
const Profile kOldProfile{{"id", "u1"}, {"phone", kOwnerPhone}};

// Both helpers take the object by value, so the good answer shared by the rows stays as it is.
QJsonObject without(QJsonObject object, const QString& key)
{
    object.remove(key);
    return object;
}

QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value)
{
    // Inserting under a key that exists replaces its value, which lets a row spoil a single field.
    object.insert(key, value);
    return object;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a `_data` partner runs once per row of
// that partner, and each run builds its own rig, so rows cannot affect one another.
class AuthApiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A malformed session answer must leave the stored session exactly as it was, in memory and
    // in storage; a good one replaces tokens and profile together.
    void adoptSessionChecksBeforeWriting_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("good");
        const QJsonObject good = sessionAnswer("u2", "+213661987654", "A2", "R2");
        const QJsonObject user = good.value("user").toObject();
        // Every bad row departs from the good answer in one place, so a failing row points at one
        // check. The nested calls spoil a field inside "user" and put the changed user back.
        QTest::newRow("good") << good << true;
        QTest::newRow("no accessToken") << without(good, "accessToken") << false;
        QTest::newRow("refreshToken a number") << with(good, "refreshToken", 42) << false;
        QTest::newRow("empty refreshToken") << with(good, "refreshToken", "") << false;
        QTest::newRow("no user") << without(good, "user") << false;
        QTest::newRow("user a text") << with(good, "user", "u2") << false;
        QTest::newRow("user without phone") << with(good, "user", without(user, "phone")) << false;
        QTest::newRow("user id null") << with(good, "user", with(user, "id", QJsonValue::Null)) << false;
        QTest::newRow("empty user id") << with(good, "user", with(user, "id", "")) << false;
    }
    void adoptSessionChecksBeforeWriting()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, good);
        AuthRig rig;
        QVERIFY(rig.storeSession(kOldTokens, kOldProfile));
        // The raw stored text is kept, so that the bad rows can be compared with it character for
        // character.
        const QString before = rig.backend->values.value(kSessionKey);

        if (good) {
            QCOMPARE(rig.api.adoptSession(answer), (SessionUser{"u2", "+213661987654"}));
        } else {
            // Adoption is a direct call, so the error is thrown here and not delivered through a
            // task.
            QVERIFY_THROWS_EXCEPTION(ApiFormatError, rig.api.adoptSession(answer));
        }
        // Storage is written after the call has returned. Without this wait the check for no write
        // could pass only because the write had not happened yet.
        QVERIFY(rig.settle());
        if (good) {
            QCOMPARE(rig.store.tokens(), (Tokens{"A2", "R2"}));
            QCOMPARE(rig.store.profile(), (Profile{{"id", "u2"}, {"phone", "+213661987654"}}));
            QCOMPARE(rig.stored().value("profile").toObject().value("id"), "u2");
            QCOMPARE(rig.stored().value("access"), "A2");
        } else {
            QCOMPARE(rig.store.tokens(), kOldTokens);
            QCOMPARE(rig.store.profile(), kOldProfile);
            QCOMPARE(rig.backend->values.value(kSessionKey), before);
            // Comparing values alone would miss a write of the same text; the log shows that as
            // well.
            QVERIFY(!rig.backend->log.join('\n').contains("write"));
        }
    }

    void requestOtpAndMeOverHttp()
    {
        AuthRig rig;
        rig.server.on("POST", "/auth/otp/request",
                      FakeResponse::json(QJsonObject{{"challengeId", "c1"}, {"resendAfterSeconds", 30.9}}));
        auto otp = start(rig.api.requestOtp("0555123456"));
        VM_AWAIT(otp);
        QVERIFY(otp->value);
        QCOMPARE(otp->value->phone, "0555123456"); // no phone in the answer: the one that was sent
        QCOMPARE(otp->value->resendAfterSeconds, 30);
        const auto sent = rig.server.requests("POST", "/auth/otp/request").first();
        QCOMPARE(sent.object(), (QJsonObject{{"phone", "0555123456"}}));
        // No session is stored yet at this point, so there is no token to send. The "/me" request
        // further down, made after a session is stored, must carry one.
        QVERIFY(sent.header("authorization").isEmpty());

        QVERIFY(rig.storeSession(kOldTokens, kOldProfile));
        rig.server.on("GET", "/me", FakeResponse::json(meAnswer(QJsonValue::Null, "UNVERIFIED", true)));
        auto me = start(rig.api.meStatus());
        VM_AWAIT(me);
        QVERIFY(me->value);
        QVERIFY(me->value->phoneReassigned);
        // The number is unverified, yet with a reassigned phone no confirmation may be asked for.
        QVERIFY(!me->value->partnerNeedsConfirm());
        QCOMPARE(rig.server.requests("GET", "/me").first().header("authorization"), "Bearer A1");

        // This replaces the earlier answer for "/me". A list is valid JSON but not an object, so
        // it must end as a format error.
        rig.server.on("GET", "/me", FakeResponse::json(QJsonArray{}));
        auto notObject = start(rig.api.meStatus());
        VM_AWAIT(notObject);
        QVERIFY(notObject->errorAs<ApiFormatError>());
    }

    void v2FailuresBecomeAuthV2Exception_data()
    {
        QTest::addColumn<int>("status"); // -1: the connection breaks
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("network");
        QTest::newRow("refused") << 400 << "INVALID_LOGIN_CODE" << false;
        QTest::newRow("too many") << 429 << "OTP_TOO_MANY" << false;
        // The -1 only tells the test to break the connection. The exception itself must carry
        // status 0 and the code NETWORK, so its text reads "AuthV2Exception(0, NETWORK)".
        QTest::newRow("no answer") << -1 << "NETWORK" << true;
    }
    void v2FailuresBecomeAuthV2Exception()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(bool, network);
        AuthRig rig;
        rig.server.on("POST", "/auth/partner-code",
                      status < 0 ? FakeResponse::closeMidway() : FakeResponse::error(status, code, "refused"));
        auto signingIn = start(rig.api.v2().partnerCode("0555123456", "246810"));
        VM_AWAIT(signingIn);
        const auto e = signingIn->errorAs<AuthV2Exception>();
        QVERIFY(e);
        QCOMPARE(e->status(), status < 0 ? 0 : status);
        QCOMPARE(e->code(), code);
        QCOMPARE(e->isNetwork(), network);
        QCOMPARE(QString::fromUtf8(e->what()), QStringLiteral("AuthV2Exception(%1, %2)").arg(e->status()).arg(code));
    }

    void v2MalformedAnswerIsNotAnAuthV2Exception()
    {
        AuthRig rig;
        // The answer has a mode but no request identifier, token or code, so no challenge can be
        // built from it. Callers must be able to tell such an unreadable answer from a refusal by
        // the server, hence both checks below.
        rig.server.on("POST", "/auth/verify/start", FakeResponse::json(QJsonObject{{"mode", "send_sms"}}));
        auto starting = start(rig.api.v2().start("0555123456"));
        VM_AWAIT(starting);
        QVERIFY(starting->errorAs<ApiFormatError>());
        QVERIFY(!starting->errorAs<AuthV2Exception>());
    }

    // Asking for the capabilities has no failure path: a server error, a body that is not JSON and
    // JSON of the wrong shape must all give a default-constructed `AuthMethods`. A caller can
    // therefore use the value without looking for an error.
    void methodsNeverFail_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server failure") << 500 << QByteArray(R"({"error": {"code": "INTERNAL"}})");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
        QTest::newRow("a list") << 200 << QByteArray(R"(["reverse_sms"])");
    }
    void methodsNeverFail()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        AuthRig rig;
        rig.server.on("GET", "/auth/methods", FakeResponse::raw(status, body, "application/json"));
        auto methods = start(rig.api.v2().methods());
        VM_AWAIT(methods);
        QVERIFY(methods->value);
        QCOMPARE(*methods->value, AuthMethods());
    }

    void v2RequestBodies()
    {
        AuthRig rig;
        QVERIFY(rig.storeSession(kOldTokens, kOldProfile));
        rig.server.on("POST", "/auth/emergency/start", FakeResponse::json(sessionAnswer("u3", "+213770456789")));
        rig.server.on("POST", "/me/deletion/status", FakeResponse::json(QJsonObject{{"status", "PENDING"}}));
        rig.server.on("POST", "/me/deletion/confirm", FakeResponse::json(QJsonObject{{"status", "DELETED"}}));
        rig.server.on("POST", "/auth/phone/confirm", FakeResponse::json(sessionAnswer("u1", "+213661000111")));

        auto noDevice = start(rig.api.v2().emergencyStart("0770456789", std::nullopt));
        VM_AWAIT(noDevice);
        // Whole objects are compared, so an extra key fails the test too: a missing device
        // identifier must leave its key out and not send it as null.
        QCOMPARE(rig.server.requests("POST", "/auth/emergency/start").first().object(),
                 (QJsonObject{{"phone", "0770456789"}}));

        ReverseChallenge challenge;
        challenge.requestId = "rq-9";
        challenge.pollToken = "pt-9";
        // Without its optional second argument the deletion status sends only the two values that
        // name the challenge.
        auto status = start(rig.api.v2().deletionStatus(challenge, std::nullopt));
        VM_AWAIT(status);
        auto confirm = start(rig.api.v2().deletionConfirm("c9", "123456", 1500));
        VM_AWAIT(confirm);
        auto phone = start(rig.api.v2().phoneConfirm("c8", "654321"));
        VM_AWAIT(phone);

        const auto statusSent = rig.server.requests("POST", "/me/deletion/status").first();
        QCOMPARE(statusSent.object(), (QJsonObject{{"requestId", "rq-9"}, {"pollToken", "pt-9"}}));
        QCOMPARE(statusSent.header("authorization"), "Bearer A1");
        QCOMPARE(rig.server.requests("POST", "/me/deletion/confirm").first().object(),
                 (QJsonObject{{"challengeId", "c9"}, {"code", "123456"}, {"acceptPointsLossMinor", 1500}}));
        const auto phoneSent = rig.server.requests("POST", "/auth/phone/confirm").first();
        QCOMPARE(phoneSent.header("authorization"), "Bearer A1");
        // The confirmed session comes back as the plain JSON answer, which the caller can then
        // adopt.
        QCOMPARE(phone->value->value("user").toObject().value("phone"), "+213661000111");
    }

    // The three rows must end alike: the call succeeds and the session is gone from memory and
    // storage, so a user can sign out without a connection.
    void logoutClearsTheSessionWhateverTheServerSays_data()
    {
        QTest::addColumn<int>("status"); // -1: the connection breaks
        QTest::newRow("done") << 204;
        QTest::newRow("refused") << 500;
        QTest::newRow("offline") << -1;
    }
    void logoutClearsTheSessionWhateverTheServerSays()
    {
        QFETCH(int, status);
        AuthRig rig;
        QVERIFY(rig.storeSession(kOldTokens, kOldProfile));
        rig.server.on("POST", "/auth/logout",
                      status < 0 ? FakeResponse::closeMidway() : FakeResponse::error(status, "X"));
        auto out = start(rig.api.logout());
        VM_AWAIT(out);
        QVERIFY(!out->failed());
        // The request still carries the old token, so the token has to be read before the local
        // session is cleared.
        QCOMPARE(rig.server.requests("POST", "/auth/logout").first().header("authorization"), "Bearer A1");
        QVERIFY(rig.settle());
        QVERIFY(!rig.store.tokens());
        QVERIFY(!rig.store.profile());
        QVERIFY(!rig.backend->values.contains(kSessionKey));
        QVERIFY(!rig.api.restoredUser());
    }

    // ---- device identifier ----

    void deviceIdFormat()
    {
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString id = DeviceIdHolder::newDeviceId();
            QVERIFY2(DeviceIdHolder::isValidDeviceId(id), qPrintable(id));
            seen.insert(id);
        }
        // The set drops duplicates, so one repeated identifier would leave fewer than 200 entries.
        QCOMPARE(seen.size(), 200);
    }

    void deviceIdStoredValue_data()
    {
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<bool>("kept");
        // A valid identifier is "vd1-" and exactly 32 lower-case hexadecimal digits. The rows try
        // one digit fewer, one more, upper case and another prefix.
        const QString hex = "0123456789abcdef0123456789abcdef";
        QTest::newRow("valid") << "vd1-" + hex << true;
        QTest::newRow("nothing stored") << QString() << false;
        QTest::newRow("upper-case digits") << "vd1-" + hex.toUpper() << false;
        QTest::newRow("31 digits") << "vd1-" + hex.left(31) << false;
        QTest::newRow("33 digits") << "vd1-" + hex + "0" << false;
        QTest::newRow("other version") << "vd2-" + hex << false;
        // In many regular expression dialects `$` also matches before a final line break; this row
        // catches a pattern that relies on it.
        QTest::newRow("trailing line break") << "vd1-" + hex + "\n" << false;
    }
    void deviceIdStoredValue()
    {
        QFETCH(QString, stored);
        QFETCH(bool, kept);
        auto backend = std::make_shared<MemoryBackend>();
        const QString key = QString::fromLatin1(DeviceIdHolder::storageKey);
        if (!stored.isEmpty())
            backend->values.insert(key, stored);
        DeviceIdHolder holder(backend);
        auto first = start(holder.id());
        auto second = start(holder.id()); // joins the same load
        VM_AWAIT(first);
        VM_AWAIT(second);
        QCOMPARE(*second->value, *first->value);
        QVERIFY(DeviceIdHolder::isValidDeviceId(*first->value));
        // A valid stored value must come back unchanged. In the other rows a new identifier takes
        // its place, and the next line expects that one in storage.
        QCOMPARE(*first->value == stored, kept);
        QCOMPARE(backend->values.value(key), *first->value);
        // Two overlapping calls may read the storage once only. Separate loads could each make an
        // identifier and hand out different ones.
        QCOMPARE(backend->log.filter("read ").size(), 1);

        // The next run finds the same identifier.
        DeviceIdHolder nextRun(backend);
        auto again = start(nextRun.id());
        VM_AWAIT(again);
        QCOMPARE(*again->value, *first->value);
    }

    void deviceIdWithBrokenStorage()
    {
        auto backend = std::make_shared<MemoryBackend>();
        // More failures than the test makes calls, so no read or write succeeds.
        backend->failReads = 100;
        backend->failWrites = 100;
        DeviceIdHolder run1(backend);
        auto a = start(run1.id());
        VM_AWAIT(a);
        auto b = start(run1.id());
        VM_AWAIT(b);
        QVERIFY(DeviceIdHolder::isValidDeviceId(*a->value));
        QCOMPARE(*b->value, *a->value); // stable within the run
        DeviceIdHolder run2(backend);
        auto c = start(run2.id());
        VM_AWAIT(c);
        QVERIFY(*c->value != *a->value); // nothing was kept, so the next run makes another
        // One attempt to write for each holder: the second call on `run1` must answer from memory
        // and not try again.
        QCOMPARE(backend->log.filter("write ").size(), 2);
    }
};

// Runs the tests with an event loop but without a GUI. The include after it is needed because the
// class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(AuthApiTest)
#include "auth_api_test.moc"
