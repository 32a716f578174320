/*
 * Checks how JSON answers about phone verification and sign-in methods become typed values, and
 * how error codes, phone numbers and countdowns are turned into what the app reports or shows. Qt
 * Test runs the private slots in turn; a slot ending in _data fills a table first, and the slot of
 * the same name without that ending then runs once per row, fetching the columns by name. The
 * class has no fields, so the slots share nothing but the two JSON helpers, and a row's text
 * reaches the parser under test directly. Column names and types in a table must match the QFETCH
 * lines of its partner.
 */
#include "velmora_auth/domain/auth_methods.h"
#include "velmora_auth/domain/otp_challenge.h"
#include "velmora_auth/domain/phone_trust_status.h"
#include "velmora_auth/domain/reverse_challenge.h"
#include "velmora_auth/domain/verify_challenge.h"
#include "velmora_auth/domain/verify_display.h"
#include "velmora_auth/domain/verify_status.h"
#include "velmora_auth/state/auth_error.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

namespace {

// A literal that fails to parse gives a null document and so an empty object, with no error here.
// A typing slip in a test's JSON therefore shows up as missing members, not as a parse failure.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// A complete reverse challenge as the server sends it; tests change one member at a time.
QJsonObject authRecordsReverseAnswer()
{
    // Built anew on each call, so a test may insert or remove members without affecting other
    // rows. The values are repeated as expectations in reverseChallengeReadsEveryMember, and the
    // operator also in reverseChallengeDefaults, so change them together.
    return QJsonObject{
        {"mode", "send_sms"},
        {"requestId", "rq-1"},
        {"pollToken", "pt-1"},
        {"phone", "+213555123456"},
        {"receiver", QJsonObject{{"phone", "+213770001122"}, {"operator", "DJEZZY"}}},
        {"code", "4821"},
        {"smsBody", "VLM 4821"},
        {"links", QJsonObject{{"android", "sms:+213770001122?body=VLM%204821"},
                              {"ios", "sms:+213770001122&body=VLM%204821"},
                              {"smsto", "SMSTO:+213770001122:VLM 4821"}}},
        {"expiresAt", "2026-12-14T12:05:00.000Z"},
        {"pollIntervalSeconds", 3},
        {"manualAfterSeconds", 90},
        {"failover", true},
    };
}

} // namespace

// Qt Test keeps column values as meta types, so these two types must be declared before addColumn
// and QFETCH name them. The macro specialises a Qt template and has to stand at global scope,
// outside the anonymous namespace and the class.
Q_DECLARE_METATYPE(Operator)
Q_DECLARE_METATYPE(AuthMethods)

class AuthRecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Reads the untouched answer, so a failure here points at plain member reading and not at
    // defaults or limits. The poll interval is compared in reverseChallengeDefaults instead.
    void reverseChallengeReadsEveryMember()
    {
        const auto c = ReverseChallenge::fromJson(authRecordsReverseAnswer());
        QCOMPARE(c.requestId, "rq-1");
        QCOMPARE(c.pollToken, "pt-1");
        QCOMPARE(c.phone, "+213555123456");
        QCOMPARE(c.receiverPhone, "+213770001122");
        QCOMPARE(c.receiverOperator, Operator::djezzy);
        QCOMPARE(c.code, "4821");
        QCOMPARE(c.smsBody, "VLM 4821");
        QCOMPARE(c.smstoLink, "SMSTO:+213770001122:VLM 4821");
        // The trailing Z makes the text UTC, so the expected value is built in UTC too; a local
        // time would make the result depend on the machine's time zone.
        QCOMPARE(c.expiresAt, QDateTime(QDate(2026, 12, 14), QTime(12, 5), Qt::UTC));
        QCOMPARE(c.manualAfter, std::chrono::seconds(90));
        QVERIFY(c.failover);
    }

    // Both expectations are checked on every row, so a row about polling still expects djezzy from
    // the base answer, and a row about the receiver still expects 3 seconds.
    void reverseChallengeDefaults_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QJsonValue>("value"); // undefined removes the member
        QTest::addColumn<int>("pollSeconds");
        QTest::addColumn<Operator>("op");

        // The interval is kept within 2 to 30 seconds: 1 becomes 2 and 60 becomes 30.
        QTest::newRow("poll 1 s is raised to 2") << "pollIntervalSeconds" << QJsonValue(1) << 2 << Operator::djezzy;
        QTest::newRow("poll 60 s is held at 30") << "pollIntervalSeconds" << QJsonValue(60) << 30 << Operator::djezzy;
        // 2.9 must give 2; rounding to the nearest second would give 3.
        QTest::newRow("poll 2.9 s drops the fraction")
            << "pollIntervalSeconds" << QJsonValue(2.9) << 2 << Operator::djezzy;
        QTest::newRow("poll absent gives 3")
            << "pollIntervalSeconds" << QJsonValue(QJsonValue::Undefined) << 3 << Operator::djezzy;
        QTest::newRow("poll null gives 3")
            << "pollIntervalSeconds" << QJsonValue(QJsonValue::Null) << 3 << Operator::djezzy;
        // Operator names are matched by exact case, so "djezzy" is not recognised and falls back
        // to mobilis, the same result as a missing operator. Neither case throws.
        QTest::newRow("operator in lower case")
            << "receiver" << QJsonValue(QJsonObject{{"phone", "+213770001122"}, {"operator", "djezzy"}}) << 3
            << Operator::mobilis;
        QTest::newRow("no operator") << "receiver" << QJsonValue(QJsonObject{{"phone", "+213770001122"}}) << 3
                                     << Operator::mobilis;
        QTest::newRow("Ooredoo") << "receiver"
                                 << QJsonValue(QJsonObject{{"phone", "+213550001122"}, {"operator", "OOREDOO"}}) << 3
                                 << Operator::ooredoo;
    }
    void reverseChallengeDefaults()
    {
        QFETCH(QString, member);
        QFETCH(QJsonValue, value);
        QFETCH(int, pollSeconds);
        QFETCH(Operator, op);
        QJsonObject answer = authRecordsReverseAnswer();
        // The base answer already holds 3, which equals the default. Removing it first makes the
        // receiver rows prove the default itself; the poll rows put their own value back just
        // below.
        answer.remove("pollIntervalSeconds");
        if (value.isUndefined())
            answer.remove(member);
        else
            answer.insert(member, value);
        const auto c = ReverseChallenge::fromJson(answer);
        QCOMPARE(c.pollInterval, std::chrono::seconds(pollSeconds));
        QCOMPARE(c.receiverOperator, op);
    }

    // These rows mark the border between what is defaulted and what is refused. A null or absent
    // poll interval gives 3, but the text "3" is an error, and the number 4821 is not converted
    // into a code text.
    void reverseChallengeMalformed_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("links not an object") << "links" << QJsonValue("sms:+213770001122");
        QTest::newRow("receiver missing") << "receiver" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("code a number") << "code" << QJsonValue(4821);
        QTest::newRow("expiresAt not a time") << "expiresAt" << QJsonValue("soon");
        QTest::newRow("poll interval a text") << "pollIntervalSeconds" << QJsonValue("3");
        // The smsto link is required even when the other two links are present.
        QTest::newRow("links without smsto")
            << "links" << QJsonValue(QJsonObject{{"android", "sms:1"}, {"ios", "sms:1"}});
    }
    void reverseChallengeMalformed()
    {
        QFETCH(QString, member);
        QFETCH(QJsonValue, value);
        QJsonObject answer = authRecordsReverseAnswer();
        if (value.isUndefined())
            answer.remove(member);
        else
            answer.insert(member, value);
        QVERIFY_THROWS_EXCEPTION(ApiFormatError, ReverseChallenge::fromJson(answer));
    }

    void parseChallengeChoosesByMode()
    {
        const VerifyChallenge reverse = parseChallenge(authRecordsReverseAnswer());
        QVERIFY(std::holds_alternative<ReverseChallenge>(reverse));

        // Without "mode" and without "phone": a typed code for an unnamed phone.
        const VerifyChallenge typed = parseChallenge(object(R"({"challengeId": "c1", "resendAfterSeconds": 45.5})"));
        // get_if returns a pointer into typed, or null if another alternative is held. The QVERIFY
        // that follows leaves the test on null, before the pointer is used.
        const auto* code = std::get_if<EnterCodeChallenge>(&typed);
        QVERIFY(code);
        QCOMPARE(code->challengeId, "c1");
        QCOMPARE(code->phone, QString());
        QCOMPARE(code->resendAfterSeconds, 45);
        QVERIFY(!code->devSms);

        // An object with a mode and nothing else has to throw, not yield a challenge with empty
        // fields.
        QVERIFY_THROWS_EXCEPTION(ApiFormatError, parseChallenge(object(R"({"mode": "send_code"})")));
    }

    // Status words are matched in exact case, and an unknown or missing status counts as pending
    // instead of throwing. Verified does not imply a session: a null session leaves the state
    // verified with the optional empty.
    void verifyStatus_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<VerifyState>("state");
        QTest::addColumn<bool>("hasSession");
        QTest::addColumn<QString>("mismatch");
        QTest::newRow("verified with session")
            << QByteArray(R"({"status": "VERIFIED", "session": {"accessToken": "a"}})") << VerifyState::verified << true
            << QString();
        QTest::newRow("verified, session null")
            << QByteArray(R"({"status": "VERIFIED", "session": null})") << VerifyState::verified << false << QString();
        QTest::newRow("consumed") << QByteArray(R"({"status": "CONSUMED"})") << VerifyState::consumed << false
                                  << QString();
        QTest::newRow("expired") << QByteArray(R"({"status": "EXPIRED"})") << VerifyState::expired << false
                                 << QString();
        QTest::newRow("locked") << QByteArray(R"({"status": "LOCKED"})") << VerifyState::locked << false << QString();
        QTest::newRow("lower case is pending")
            << QByteArray(R"({"status": "verified"})") << VerifyState::pending << false << QString();
        QTest::newRow("pending with mismatch")
            << QByteArray(R"({"status": "PENDING", "lastMismatch": "WRONG_RECEIVER"})") << VerifyState::pending << false
            << "WRONG_RECEIVER";
        QTest::newRow("no status") << QByteArray("{}") << VerifyState::pending << false << QString();
    }
    void verifyStatus()
    {
        QFETCH(QByteArray, json);
        QFETCH(VerifyState, state);
        QFETCH(bool, hasSession);
        QFETCH(QString, mismatch);
        const VerifyStatus status = VerifyStatus::parse(QJsonDocument::fromJson(json).object());
        QCOMPARE(status.state, state);
        QCOMPARE(status.session.has_value(), hasSession);
        // An absent mismatch is compared as an empty text, which is why rows without one expect
        // QString().
        QCOMPARE(status.lastMismatch.value_or(QString()), mismatch);
    }

    void otpChallenge_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("resend");
        QTest::addColumn<bool>("devSms");
        // The line break inside the raw string lies between two members, where JSON allows white
        // space.
        QTest::newRow("fraction dropped") << QByteArray(R"({"challengeId": "c", "phone": "+213661000000",
            "resendAfterSeconds": 30.9, "devSms": true})")
                                          << "+213661000000" << 30 << true;
        // Loose types fall back quietly here: null seconds become 0, and the text "true" is not
        // taken as the boolean true.
        QTest::newRow("null resend, text devSms") << QByteArray(R"({"challengeId": "c", "resendAfterSeconds": null,
            "devSms": "true"})") << "0555123456" << 0
                                                  << false;
        QTest::newRow("phone null uses the sent phone")
            << QByteArray(R"({"challengeId": "c", "phone": null})") << "0555123456" << 0 << false;
    }
    void otpChallenge()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, phone);
        QFETCH(int, resend);
        QFETCH(bool, devSms);
        // The second argument is the phone the code was sent to; it is used when the answer has a
        // null or missing phone.
        const auto c = OtpChallenge::fromJson(QJsonDocument::fromJson(json).object(), "0555123456");
        QCOMPARE(c.challengeId, "c");
        QCOMPARE(c.phone, phone);
        QCOMPARE(c.resendAfterSeconds, resend);
        QCOMPARE(c.devSms, devSms);
        QVERIFY_THROWS_EXCEPTION(ApiFormatError, OtpChallenge::fromJson(object(R"({"challengeId": 7})"), "x"));
    }

    // Confirmation is needed in just one of these cases: a phone is present, its state is
    // UNVERIFIED and it is not marked as reassigned. Taking away the phone or adding the
    // reassigned mark turns the answer to false.
    void phoneTrust_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("needsConfirm");
        QTest::newRow("unverified") << QByteArray(R"({"phone": "+213555123456", "phoneVerification": "UNVERIFIED"})")
                                    << true;
        QTest::newRow("sim verified") << QByteArray(
                                             R"({"phone": "+213555123456", "phoneVerification": "SIM_VERIFIED"})")
                                      << false;
        QTest::newRow("no verification member") << QByteArray(R"({"phone": "+213555123456"})") << false;
        QTest::newRow("reassigned without phone") << QByteArray(R"({"phone": null, "phoneReassigned": true})") << false;
        QTest::newRow("reassigned, unverified")
            << QByteArray(R"({"phone": "+213555123456", "phoneVerification": "UNVERIFIED", "phoneReassigned": true})")
            << false;
        QTest::newRow("no phone, unverified") << QByteArray(R"({"phoneVerification": "UNVERIFIED"})") << false;
    }
    void phoneTrust()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, needsConfirm);
        QCOMPARE(PhoneTrustStatus::fromMe(QJsonDocument::fromJson(json).object()).partnerNeedsConfirm(), needsConfirm);
    }

    void authMethods_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<AuthMethods>("methods");
        QTest::newRow("everything on")
            << QByteArray(R"({"verification": "reverse_sms", "phoneChange": true, "emergency": {"active": true},
                "environment": "test", "otp": true})")
            << AuthMethods{true, true, true, true};
        // Near misses must leave every method off: upper case words, "true" as text, and a plain
        // true where emergency should be an object with an active member.
        QTest::newRow("exact words only")
            << QByteArray(R"({"verification": "REVERSE_SMS", "phoneChange": "true", "emergency": true,
                "environment": "TEST"})")
            << AuthMethods{};
        QTest::newRow("a list") << QByteArray("[1, 2]") << AuthMethods{};
        QTest::newRow("a text") << QByteArray(R"("reverse_sms")") << AuthMethods{};
    }
    void authMethods()
    {
        QFETCH(QByteArray, json);
        QFETCH(AuthMethods, methods);
        // QJsonDocument accepts only an object or an array at the top level, so a bare text would
        // not parse. Wrapping makes any value an array element: "[1, 2]" becomes "[[1, 2]]", and
        // first() returns the inner list.
        const QJsonValue value = QJsonDocument::fromJson("[" + json + "]").array().first();
        QCOMPARE(AuthMethods::fromJson(value), methods);
    }

    void errorMapping_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<AuthError>("error");
        QTest::newRow("no answer") << 0 << "NETWORK" << AuthError::network;
        // Status 429 wins over the code: OTP_INVALID gives tooMany here but otpInvalid with status
        // 400 in the next row.
        QTest::newRow("429 whatever the code") << 429 << "OTP_INVALID" << AuthError::tooMany;
        QTest::newRow("wrong code") << 400 << "OTP_INVALID" << AuthError::otpInvalid;
        QTest::newRow("suspended") << 403 << "ACCOUNT_SUSPENDED" << AuthError::suspended;
        QTest::newRow("number refused by the platform") << 400 << "INVALID_PHONE" << AuthError::phoneInvalid;
        QTest::newRow("staff code refused") << 400 << "INVALID_LOGIN_CODE" << AuthError::generic;
        QTest::newRow("server failure") << 500 << "HTTP_500" << AuthError::generic;
    }
    void errorMapping()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(AuthError, error);
        QCOMPARE(mapAuthError(status, code), error);
    }

    // Only +213 followed by exactly nine digits is rewritten: the prefix becomes 0 and the digits
    // are grouped 4-2-2-2. Other text comes back unchanged, including a number with ten digits
    // after the prefix.
    void localPhone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mobile") << "+213555123456"
                                << "0555 12 34 56";
        QTest::newRow("with blanks") << "+213 555 12 34 56"
                                     << "+213 555 12 34 56";
        QTest::newRow("12 digits") << "+2135551234567"
                                   << "+2135551234567";
        QTest::newRow("already local") << "0555123456"
                                       << "0555123456";
        // A regular expression ending in $ also matches before a final line break, so this row
        // guards the end of the check.
        QTest::newRow("trailing line break") << "+213555123456\n"
                                             << "+213555123456\n";
    }
    void localPhone()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The namespace is needed because inside the class the plain name finds this slot, which
        // takes no arguments, and hides the function under test.
        QCOMPARE(velmora::localPhone(text), shown);
    }

    void countdowns()
    {
        QCOMPARE(mmss(125), "2:05");
        QCOMPARE(mmss(59), "0:59");
        QCOMPARE(mmss(0), "0:00");
        const QDateTime deadline(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
        // Part seconds round up: 1 ms left counts as 1 and 1001 ms as 2, so 0 appears only once
        // the deadline is reached. After it the result stays 0 and does not go negative.
        QCOMPARE(secondsLeft(deadline, deadline.addMSecs(-1)), 1);
        QCOMPARE(secondsLeft(deadline, deadline.addMSecs(-1001)), 2);
        QCOMPARE(secondsLeft(deadline, deadline), 0);
        QCOMPARE(secondsLeft(deadline, deadline.addSecs(5)), 0);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. Because the Q_OBJECT class is
// defined in a .cpp file, the moc output has to be included after it.
QTEST_GUILESS_MAIN(AuthRecordsTest)
#include "auth_records_test.moc"
