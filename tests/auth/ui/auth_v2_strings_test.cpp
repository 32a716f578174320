/*
 * Checks the Arabic, French and English texts of AuthV2Strings without opening a window. Two
 * hand-kept lists drive the structural tests: one names the keys the table must hold with their
 * placeholders, the other pairs the getters that take no value with the key they must read. Those
 * tests compare getters with table rows, so a change of wording does not touch them. The
 * data-driven tests pin exact wording instead, for the choice of language, server error codes,
 * failure messages and number mismatches. The rest check how a phone number or a time is put into
 * a text, wrapped in direction marks.
 */
#include "velmora_auth/l10n/auth_v2_strings.h"

#include "tests/support/text_table_check.h"

#include <QTest>

#include <optional>

using namespace velmora;

namespace {

// U+2066 opens a left-to-right isolate and U+2069 closes it. Without the pair, a number such as
// "0555 12 34 56" inside Arabic text would have its groups laid out from right to left.
const QString kLri = QStringLiteral("\u2066");
const QString kPdi = QStringLiteral("\u2069");

// The keys the screens read, with the placeholders their texts must carry.
struct ExpectedKey
{
    // Points at a string literal, so it stays valid for the whole run and can serve directly as
    // the failure message of QVERIFY2.
    const char* key;
    // Compared as an ordered list, so a text with two placeholders would have to list them in the
    // order in which the table check returns them.
    QStringList placeholders;
};

// A new text needs an entry here, and also one in plainGetters() if its getter takes no value. The
// six keys with a placeholder are absent from that second list because their getters need an
// argument; filledTextsKeepNoPlaceholder() calls those instead.
const QList<ExpectedKey>& expectedKeys()
{
    // Built once, on the first call, and handed out by reference so that the loops do not copy it.
    // Keys starting with "err." or "pcErr." hold the texts of server codes and are reached through
    // error() and changeError(), not through a getter of their own.
    static const QList<ExpectedKey> keys{
        {"staffCodeLink", {}},
        {"staffCodeHelp", {}},
        {"staffCodeLabel", {}},
        {"staffCodeSubmit", {}},
        {"testEnvBanner", {}},
        {"title", {}},
        {"reverseIntro", {}},
        {"errNetwork", {}},
        {"errGeneric", {}},
        {"emergencyContinue", {}},
        {"partnerEmergencyNote", {}},
        {"help", {}},
        {"send", {}},
        {"scan", {}},
        {"to", {}},
        {"code", {}},
        {"copy", {}},
        {"copied", {}},
        {"simWarn", {"phone"}},
        {"waiting", {}},
        {"expiresIn", {"t"}},
        {"otherNetwork", {}},
        {"pickNetwork", {}},
        {"failover", {}},
        {"notArrived", {}},
        {"whatsapp", {}},
        {"senderMismatch", {"phone"}},
        {"wrongReceiver", {}},
        {"verified", {}},
        {"expired", {}},
        {"locked", {}},
        {"retry", {}},
        {"back", {}},
        {"changePhone", {}},
        {"changePhoneHelp", {}},
        {"currentPhone", {}},
        {"newPhone", {}},
        {"continueLabel", {}},
        {"codeSentTo", {"phone"}},
        {"codeLabel", {}},
        {"confirmNew", {}},
        {"phoneChanged", {"phone"}},
        {"signOutOthers", {}},
        {"done", {}},
        {"confirmNow", {}},
        {"reassignedTitle", {}},
        {"reassignedHelp", {}},
        {"partnerConfirmTitle", {}},
        {"partnerConfirmHelp", {}},
        {"partnerConfirmWaiting", {}},
        {"later", {}},
        {"phoneConfirmed", {"phone"}},
        {"err.INVALID_LOGIN_CODE", {}},
        {"err.VERIFICATION_UNAVAILABLE", {}},
        {"err.VERIFICATION_NOT_FOUND", {}},
        {"err.VERIFICATION_EXPIRED", {}},
        {"err.OTP_DISABLED", {}},
        {"err.GOOGLE_TOKEN_INVALID", {}},
        {"err.GOOGLE_TICKET_INVALID", {}},
        {"err.PHONE_IN_USE", {}},
        {"err.PHONE_REQUIRED", {}},
        {"pcErr.INVALID_PHONE", {}},
        {"pcErr.OTP_INVALID", {}},
        {"pcErr.OTP_TOO_SOON", {}},
        {"pcErr.OTP_TOO_MANY", {}},
        {"pcErr.OTP_LOCKED", {}},
        {"pcErr.FEATURE_DISABLED", {}},
        {"err.EMERGENCY_INACTIVE", {}},
        {"err.PHONE_EXISTS_NEEDS_VERIFICATION", {}},
        {"err.UNVERIFIED_LIMIT", {}},
        {"err.PHONE_CONFIRM_REQUIRED", {}},
        {"err.PHONE_REASSIGNED", {}},
        {"err.UNVERIFIED_ACTIVE_LIMIT", {}},
        {"err.UNVERIFIED_CASH_CAP", {}},
        {"err.SIM_VERIFICATION_REQUIRED", {}},
    };
    return keys;
}

using Getter = QString (AuthV2Strings::*)() const;

// The getters without a value, each with the key it must read.
const QList<QPair<const char*, Getter>>& plainGetters()
{
    // The pointer type accepts only const getters without parameters that return a QString, so a
    // getter that gains a parameter stops compiling here and has to move to the tests for filled
    // texts.
    static const QList<QPair<const char*, Getter>> getters{
        {"staffCodeLink", &AuthV2Strings::staffCodeLink},
        {"staffCodeHelp", &AuthV2Strings::staffCodeHelp},
        {"staffCodeLabel", &AuthV2Strings::staffCodeLabel},
        {"staffCodeSubmit", &AuthV2Strings::staffCodeSubmit},
        {"testEnvBanner", &AuthV2Strings::testEnvBanner},
        {"title", &AuthV2Strings::title},
        {"reverseIntro", &AuthV2Strings::reverseIntro},
        {"errNetwork", &AuthV2Strings::errNetwork},
        {"errGeneric", &AuthV2Strings::errGeneric},
        {"emergencyContinue", &AuthV2Strings::emergencyContinue},
        {"partnerEmergencyNote", &AuthV2Strings::partnerEmergencyNote},
        {"help", &AuthV2Strings::help},
        {"send", &AuthV2Strings::send},
        {"scan", &AuthV2Strings::scan},
        {"to", &AuthV2Strings::to},
        {"code", &AuthV2Strings::code},
        {"copy", &AuthV2Strings::copy},
        {"copied", &AuthV2Strings::copied},
        {"waiting", &AuthV2Strings::waiting},
        {"otherNetwork", &AuthV2Strings::otherNetwork},
        {"pickNetwork", &AuthV2Strings::pickNetwork},
        {"failover", &AuthV2Strings::failover},
        {"notArrived", &AuthV2Strings::notArrived},
        {"whatsapp", &AuthV2Strings::whatsapp},
        {"wrongReceiver", &AuthV2Strings::wrongReceiver},
        {"verified", &AuthV2Strings::verified},
        {"expired", &AuthV2Strings::expired},
        {"locked", &AuthV2Strings::locked},
        {"retry", &AuthV2Strings::retry},
        {"back", &AuthV2Strings::back},
        {"changePhone", &AuthV2Strings::changePhone},
        {"changePhoneHelp", &AuthV2Strings::changePhoneHelp},
        {"currentPhone", &AuthV2Strings::currentPhone},
        {"newPhone", &AuthV2Strings::newPhone},
        {"continueLabel", &AuthV2Strings::continueLabel},
        {"codeLabel", &AuthV2Strings::codeLabel},
        {"confirmNew", &AuthV2Strings::confirmNew},
        {"signOutOthers", &AuthV2Strings::signOutOthers},
        {"done", &AuthV2Strings::done},
        {"confirmNow", &AuthV2Strings::confirmNow},
        {"reassignedTitle", &AuthV2Strings::reassignedTitle},
        {"reassignedHelp", &AuthV2Strings::reassignedHelp},
        {"partnerConfirmTitle", &AuthV2Strings::partnerConfirmTitle},
        {"partnerConfirmHelp", &AuthV2Strings::partnerConfirmHelp},
        {"partnerConfirmWaiting", &AuthV2Strings::partnerConfirmWaiting},
        {"later", &AuthV2Strings::later},
    };
    return getters;
}

} // namespace

// Lets an optional text be stored in a column of test data. The macro has to stand outside any
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(std::optional<QString>)

class AuthV2StringsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The whole table is complete; every key the screens read is in it with the placeholders its
    // getter fills.
    void tableHoldsEveryKey()
    {
        test::verifyTextTable(AuthV2Strings::table());
        for (const ExpectedKey& expected : expectedKeys()) {
            // The lookup yields a null pointer for a key that is not in the table. QVERIFY2 leaves
            // the test at that point, so the lines below can read the row, and its message names
            // the key.
            const UiText* row = findText(AuthV2Strings::table(), QString::fromLatin1(expected.key));
            QVERIFY2(row, expected.key);
            // An empty expected list is a demand too: a text whose getter fills nothing must not
            // carry a placeholder, since it would reach the screen as it stands. A renamed
            // placeholder fails here as well, because the names are compared.
            QCOMPARE(test::placeholderNames(row->ar), expected.placeholders);
            // The French and Arabic texts are their own, not a copy of the English one.
            if (!QByteArray(expected.key).startsWith("err.") && !QByteArray(expected.key).startsWith("pcErr."))
                QVERIFY2(row->ar != row->en, expected.key);
        }
    }

    void plainGettersReadTheirKeys()
    {
        // Every getter is tried in the three languages, as one could read the right key and still
        // pick the wrong language.
        for (const char* code : {"ar", "fr", "en"}) {
            const AuthV2Strings strings = AuthV2Strings::of(QString::fromLatin1(code));
            for (const auto& [key, getter] : plainGetters()) {
                const UiText* row = findText(AuthV2Strings::table(), QString::fromLatin1(key));
                QVERIFY(row);
                // The expected text comes from the table row itself. What this catches is a getter
                // bound to another key, for example one copied from its neighbour and left with
                // the old key.
                QCOMPARE((strings.*getter)(), row->pick(QString::fromLatin1(code)));
            }
        }
    }

    void chosenByLanguage_data()
    {
        // Qt Test runs chosenByLanguage() once for each row added here. The values of a row must
        // follow the order and the types of these columns.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar" << QString::fromUtf8("نسخة تجربة: البيانات تجريبية") << "ar";
        QTest::newRow("fr") << "fr" << QString::fromUtf8("Version de test : les données sont fictives") << "fr";
        QTest::newRow("en") << "en"
                            << "Test version: the data is for testing only"
                            << "en";
        // For an unsupported code the fallback is complete: "de" gives the Arabic banner and
        // languageCode() reports "ar", not the code that was asked for. A caller can therefore
        // rely on languageCode() to match the texts.
        QTest::newRow("other code reads arabic") << "de" << QString::fromUtf8("نسخة تجربة: البيانات تجريبية") << "ar";
        QTest::newRow("empty code reads arabic") << "" << QString::fromUtf8("نسخة تجربة: البيانات تجريبية") << "ar";
    }
    void chosenByLanguage()
    {
        // The variable names must equal the column names, since QFETCH looks the value up by name
        // at run time.
        QFETCH(QString, code);
        QFETCH(QString, banner);
        QFETCH(QString, language);
        const AuthV2Strings strings = AuthV2Strings::of(code);
        QCOMPARE(strings.testEnvBanner(), banner);
        QCOMPARE(strings.languageCode(), language);
    }

    void unknownKeyReadsAsItself()
    {
        // A mistyped key shows up on the screen as its own name instead of leaving a blank, and
        // the lookup does not fail.
        QCOMPARE(AuthV2Strings::of(u"fr").text(u"noSuchKey"), QStringLiteral("noSuchKey"));
    }

    // The texts of the server's error codes, as the sign-in and phone screens look them up.
    void errorCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        // An empty optional means that the code has no text, which callers can tell apart from a
        // text that is empty. The failure texts tested further down depend on that difference to
        // choose their fallback.
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<std::optional<QString>>("changeError");
        using Text = std::optional<QString>;
        // Values are wrapped in the optional type because a column takes only its exact type; a
        // bare literal would be stored as a QString and stop the test.
        const Text none;
        QTest::newRow("staff code refused")
            << "INVALID_LOGIN_CODE"
            << "en" << Text{"Invalid or expired code. Ask your agent or the admin for a new one."}
            << Text{"Invalid or expired code. Ask your agent or the admin for a new one."};
        QTest::newRow("staff code refused, fr")
            << "INVALID_LOGIN_CODE"
            << "fr"
            << Text{QString::fromUtf8(
                   "Code invalide ou expiré. Demandez un nouveau code à votre agent ou à l’administration.")}
            << Text{QString::fromUtf8(
                   "Code invalide ou expiré. Demandez un nouveau code à votre agent ou à l’administration.")};
        // OTP_INVALID is listed only under "pcErr.", so error() finds nothing while changeError()
        // has a text. PHONE_IN_USE is the reverse case: it is listed only under "err.", and
        // changeError() still returns it. No code in expectedKeys() has both prefixes, so these
        // rows do not settle which one would win.
        QTest::newRow("phone-change code only") << "OTP_INVALID"
                                                << "en" << none << Text{"Wrong or expired code."};
        QTest::newRow("phone-change code only, ar")
            << "OTP_INVALID"
            << "ar" << none << Text{QString::fromUtf8("الرمز خاطئ أو انتهت صلاحيته.")};
        QTest::newRow("sign-in code falls through on phone change")
            << "PHONE_IN_USE"
            << "en" << Text{"This number is linked to another account."}
            << Text{"This number is linked to another account."};
        // This is the final entry of expectedKeys(), so a lookup that stopped one row early would
        // be noticed.
        QTest::newRow("last code of the table")
            << "SIM_VERIFICATION_REQUIRED"
            << "fr" << Text{QString::fromUtf8("Cette action exige de confirmer votre numéro par SMS depuis votre SIM.")}
            << Text{QString::fromUtf8("Cette action exige de confirmer votre numéro par SMS depuis votre SIM.")};
        QTest::newRow("unknown code") << "SOMETHING_ELSE"
                                      << "en" << none << none;
        // An empty code must not match anything, even though the key prefixes exist in the table.
        QTest::newRow("empty code") << ""
                                    << "en" << none << none;
        // Callers pass the bare server code. The full table key is refused although the table has
        // a row with that very name, and the lookup does not ignore case either, as the next row
        // shows.
        QTest::newRow("prefix is not a code") << "err.PHONE_IN_USE"
                                              << "en" << none << none;
        QTest::newRow("codes are exact") << "phone_in_use"
                                         << "en" << none << none;
    }
    void errorCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(std::optional<QString>, error);
        QFETCH(std::optional<QString>, changeError);
        // One object answers both questions for the row's language, so each row compares the two
        // lookups for the same code.
        const AuthV2Strings strings = AuthV2Strings::of(language);
        QCOMPARE(strings.error(code), error);
        QCOMPARE(strings.changeError(code), changeError);
    }

    // What the verification screens show for a failure: code from the server (or the client's own
    // code such as "NETWORK") and whether any answer came.
    void failureTexts_data()
    {
        // One row gives the same failure to three methods, so their fallbacks can be compared side
        // by side: errorOrCode() falls back to the code itself, the other two to a general
        // sentence.
        QTest::addColumn<bool>("isNetwork");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("errorOrCode");
        QTest::addColumn<QString>("verifyFailure");
        QTest::addColumn<QString>("changeFailure");
        const QString network = "Could not connect. Check the internet and try again.";
        const QString generic = "Something went wrong, try again.";
        // NETWORK has no text of its own, so errorOrCode() returns it unchanged. The flag is what
        // leads the other two to the connection message; a code without a text and without the
        // flag gets the generic one, as HTTP_500 does below.
        QTest::newRow("no answer") << true << "NETWORK"
                                   << "NETWORK" << network << network;
        QTest::newRow("sign-in code") << false << "VERIFICATION_NOT_FOUND"
                                      << "The verification request ended, start again."
                                      << "The verification request ended, start again."
                                      << "The verification request ended, start again.";
        // OTP_TOO_SOON has a text only for the phone-change screens. errorOrCode() gives back the
        // code and verifyFailure() the generic sentence, while changeFailure() finds the specific
        // one.
        QTest::newRow("phone-change code")
            << false << "OTP_TOO_SOON"
            << "OTP_TOO_SOON" << generic << "Wait a little before asking for a new code.";
        QTest::newRow("unknown code") << false << "HTTP_500"
                                      << "HTTP_500" << generic << generic;
        // The phone-change lookup also accepts sign-in codes, so the three results are equal here.
        QTest::newRow("sign-in code on phone change") << false << "PHONE_IN_USE"
                                                      << "This number is linked to another account."
                                                      << "This number is linked to another account."
                                                      << "This number is linked to another account.";
    }
    void failureTexts()
    {
        QFETCH(bool, isNetwork);
        QFETCH(QString, code);
        QFETCH(QString, errorOrCode);
        QFETCH(QString, verifyFailure);
        QFETCH(QString, changeFailure);
        const AuthV2Strings strings = AuthV2Strings::of(u"en");
        // This method takes no network flag: it sees only the code, and a caller that wants the
        // connection message must use one of the two below.
        QCOMPARE(strings.errorOrCode(code), errorOrCode);
        QCOMPARE(strings.verifyFailure(isNetwork, code), verifyFailure);
        QCOMPARE(strings.changeFailure(isNetwork, code), changeFailure);
    }

    void valuesAreLeftToRightPieces()
    {
        const AuthV2Strings en = AuthV2Strings::of(u"en");
        // The marks enclose just the value: "4:05" becomes mark, 4:05, mark, and the words around
        // it stay outside the isolate.
        QCOMPARE(en.expiresIn("4:05"), "Expires in " + kLri + "4:05" + kPdi);
        QCOMPARE(en.codeSentTo("0555 12 34 56"), "We sent a code to " + kLri + "0555 12 34 56" + kPdi);
        // A value that is already marked is wrapped once.
        QCOMPARE(en.phoneChanged(kLri + "0555" + kPdi),
                 "Your number is now " + kLri + "0555" + kPdi + ". Other devices were signed out.");
        // For Arabic only the wrapped value is looked for, so the wording around it can change
        // without breaking these checks. This is the language in which a lost mark would disturb
        // the order of the digits.
        const AuthV2Strings ar = AuthV2Strings::of(u"ar");
        const QString phone = kLri + "0555 12 34 56" + kPdi;
        QVERIFY(ar.simWarn("0555 12 34 56").contains(phone));
        QVERIFY(ar.phoneConfirmed("0555 12 34 56").contains(phone));
        QVERIFY(ar.expiresIn("0:59").contains(kLri + "0:59" + kPdi));
    }

    void filledTextsKeepNoPlaceholder()
    {
        for (const char* code : {"ar", "fr", "en"}) {
            const AuthV2Strings s = AuthV2Strings::of(QString::fromLatin1(code));
            // These are the six texts with a placeholder, in each language. A translation that
            // misspells the name would keep its braces after filling, and one that drops the
            // placeholder would lose the value.
            for (const QString& text : {s.simWarn("1"), s.senderMismatch("1"), s.expiresIn("1"), s.codeSentTo("1"),
                                        s.phoneChanged("1"), s.phoneConfirmed("1")}) {
                // Both halves are needed: no opening brace shows that nothing was left unfilled,
                // and the wrapped "1" shows that the value did arrive. The message prints the
                // whole text, which tells the language and the getter.
                QVERIFY2(!text.contains(u'{') && text.contains(kLri + "1" + kPdi), qPrintable(text));
            }
        }
    }

    void mismatchPicksTheKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // Kept in one variable because three rows expect it: any kind other than the exact
        // WRONG_RECEIVER is answered with the text about the sender.
        const QString sender = "Your SMS came from another number. Choose the SIM " + kLri + "0555 12 34 56" + kPdi +
                               " in Messages and send again.";
        QTest::newRow("wrong receiver") << "WRONG_RECEIVER"
                                        << "Your SMS reached another number. Send it to the number shown here.";
        QTest::newRow("sender") << "WRONG_SENDER" << sender;
        // A null kind, as when no kind was given, gets the sender text and not an empty one.
        QTest::newRow("none") << QString() << sender;
        QTest::newRow("case matters") << "wrong_receiver" << sender;
    }
    void mismatchPicksTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // The number is passed for each kind, but the wrong-receiver text does not contain it,
        // since it points to the number already on the screen.
        QCOMPARE(AuthV2Strings::of(u"en").mismatch(kind, "0555 12 34 56"), text);
    }
};

// Starts a QCoreApplication only, so the test runs without a display. A test that creates widgets
// could not be added here without changing this macro.
QTEST_GUILESS_MAIN(AuthV2StringsTest)
#include "auth_v2_strings_test.moc"
