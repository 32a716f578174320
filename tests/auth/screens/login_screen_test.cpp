/*
 * Drives the login screen as a user would, with key presses and mouse clicks, and checks both what
 * is shown and what reaches the fake server. A test registers the answers it needs, opens the
 * screen through LoginRig, and then moves from the phone stage to a typed code, a reverse SMS, an
 * emergency sign-in or a staff code. Held answers make the busy state last long enough to be
 * checked, and a manual clock drives the countdown. Results that depend on the network or a timer
 * are awaited with the QTRY macros, while plain checks right after an action demand an immediate
 * change.
 */
#include "tests/auth/core/auth_rig.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "tests/support/text_table_check.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/l10n/login_strings.h"
#include "velmora_auth/ui/login_screen.h"
#include "velmora_auth/ui/reverse_verify_view.h"
#include "velmora_auth/ui/staff_code_login.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/busy_button.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Typed with spaces on purpose: requests are expected to carry this text as it is, while the
// answers name kOwnerPhone, so a check can tell which of the two numbers was used.
const QString kTyped = QStringLiteral("0555 12 34 56");

// The verification value decides the road of the send button: "otp" leads to /auth/otp/request and
// "reverse_sms" to /auth/verify/start, so a test has to register the route that matches. The
// environment counts for the development hint only.
QJsonObject methodsAnswer(bool reverseSms, bool emergency = false, const QString& environment = "dev")
{
    return QJsonObject{{"verification", reverseSms ? "reverse_sms" : "otp"},
                       {"phoneChange", true},
                       {"emergency", QJsonObject{{"active", emergency}}},
                       {"environment", environment}};
}

// The id comes back in the verify request, which shows which challenge a code was sent for. The
// delay is in seconds and starts the resend countdown.
QJsonObject otpAnswer(const QString& id, int resendAfter = 30, bool devSms = false)
{
    return QJsonObject{
        {"challengeId", id}, {"phone", kOwnerPhone}, {"resendAfterSeconds", resendAfter}, {"devSms", devSms}};
}

// The poll token is derived from the request id, so two challenges differ in both: "rq-1" gives
// "pt-rq-1".
QJsonObject reverseAnswer(const QString& requestId)
{
    return QJsonObject{
        {"mode", "send_sms"},
        {"requestId", requestId},
        {"pollToken", "pt-" + requestId},
        {"phone", kOwnerPhone},
        {"receiver", QJsonObject{{"phone", "+213661000222"}, {"operator", "MOBILIS"}}},
        {"code", "4821"},
        {"smsBody", "VLM 4821"},
        {"links", QJsonObject{{"android", "sms:+213661000222?body=VLM%204821"},
                              {"ios", "sms:+213661000222&body=VLM%204821"},
                              {"smsto", "SMSTO:+213661000222:VLM 4821"}}},
        {"expiresAt", "2026-12-14T12:05:00Z"},
    };
}

// The login screen over the real sign-in stack and the fake platform, in one language and
// brightness, with the countdown on the rig's manual clock and a fast tick; the reverse-SMS
// verifications run on the same clock, one second of their poll interval lasting 10 ms.
struct LoginRig
{
    // The order of these members matters. The toolkit and theme take the address of the locale,
    // and the screen is built on the controller and the locale. Being declared last, the screen is
    // destroyed first, while all it refers to still exists.
    AuthRig rig;
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};
    std::unique_ptr<LoginScreen> screen;

    explicit LoginRig(const QString& language = "en", VmBrightness brightness = VmBrightness::light) : locale{language}
    {
        theme.forceBrightness(brightness);
    }

    // Shows the screen once the server answers its capabilities with `methods`.
    bool open(const QJsonObject& methods = methodsAnswer(false))
    {
        // Has to be registered before the screen is shown, because showing it sends the request.
        rig.server.on("GET", "/auth/methods", FakeResponse::json(methods));
        // Set before the screen exists, so that a verification started from it already polls at
        // the short interval.
        ReverseVerifyTiming timing;
        timing.tick = 10ms;
        timing.pollSecond = 10ms;
        rig.controller().setReverseTiming(timing);
        screen = std::make_unique<LoginScreen>(rig.controller(), locale, 10ms);
        screen->resize(480, 820);
        screen->show();
        screen->activateWindow();
        // Focus checks and typed keys depend on an active window; without one, open() reports
        // failure here and not later in some unrelated check.
        if (!QTest::qWaitForWindowActive(screen.get()))
            return false;
        // The screen asks for fresh capabilities when it is first shown.
        return QTest::qWaitFor(
            [&] {
                // The count alone would be too early, since a request is counted before its answer
                // has been taken over. Comparing the methods as well waits for the answer; a
                // second request would keep this false until the timeout.
                return rig.server.count("GET", "/auth/methods") == 1 &&
                       rig.controller().methods() == AuthMethods::fromJson(methods);
            },
            5000);
    }

    // Searches the whole widget tree by object name and type. The helpers below use the result
    // without a null check, so the warning is what names a wrong key.
    template <class T = QWidget> T* find(const char* key) const
    {
        auto* widget = screen->findChild<T*>(QString::fromLatin1(key));
        if (!widget)
            qWarning() << "no widget" << key;
        return widget;
    }
    QLineEdit* field(const char* key) const { return find<QLineEdit>(key); }
    QPushButton* button(const char* key) const { return find<QPushButton>(key); }
    QString label(const char* key) const { return find<QLabel>(key)->text(); }
    // Also false when only a parent is hidden, so it tells what is really on screen; the window
    // itself has to be open.
    bool shown(const char* key) const { return find(key)->isVisible(); }

    // Sends real key events, so the filters of the field apply as they do for a user; setText
    // would not go through the keyboard handling.
    void type(const char* key, const QString& text) const
    {
        QLineEdit* input = field(key);
        input->setFocus();
        QTest::keyClicks(input, text);
    }
    // Goes through normal event delivery, which means that a disabled button does not react.
    void click(const char* key) const { QTest::mouseClick(button(key), Qt::LeftButton); }

    AuthController& auth() { return rig.controller(); }

    // The phone typed and sent; the code stage is on screen.
    bool reachCodeStage(const QJsonObject& answer)
    {
        // Fits a screen opened with the "otp" verification only, since the other road does not use
        // this route. Waiting for busy to end as well makes sure that the controls of the code
        // stage can be used when this returns.
        rig.server.on("POST", "/auth/otp/request", FakeResponse::json(answer));
        type(LoginScreen::phoneKey, kTyped);
        click(LoginScreen::sendKey);
        return QTest::qWaitFor([&] { return find(LoginScreen::codeKey)->isVisible() && !auth().busy(); }, 5000);
    }
};

} // namespace

// The tests that need a screen build their own LoginRig, so no answer, request count or language
// carries over from one to the next.
class LoginScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Loaded once, before the first window is built. The directory is a macro set by the build and
    // must be a string literal.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void textTableIsComplete() { test::verifyTextTable(LoginStrings::table()); }

    // The main road: phone, code, a wrong code on the error line, then the right one.
    void phoneThenCodeSignsIn()
    {
        LoginRig r;
        QVERIFY(r.open());
        QCOMPARE(r.label(LoginScreen::headingKey), QStringLiteral("Sign in"));
        QCOMPARE(r.find<BidiText>(LoginScreen::introKey)->text(),
                 QStringLiteral("Enter your phone number and we'll send you a verification code."));
        QCOMPARE(r.button(LoginScreen::sendKey)->text(), QStringLiteral("Send code"));
        QVERIFY(r.field(LoginScreen::phoneKey)->hasFocus());
        QVERIFY(!r.shown(LoginScreen::codeKey));
        QVERIFY(!r.shown(LoginScreen::errorKey));
        QVERIFY(!r.shown(LoginScreen::emergencyKey));
        QVERIFY(!r.shown(LoginScreen::devHintKey));

        // While the code is being asked for, nothing can be pressed or typed.
        r.rig.server.holdAll("POST", "/auth/otp/request");
        // The blanks around the number test the trimming: the request must carry the number
        // without them, while the field keeps them, as checked further down.
        QTest::keyClicks(r.field(LoginScreen::phoneKey), " " + kTyped + " ");
        QTest::keyClick(r.field(LoginScreen::phoneKey), Qt::Key_Return);
        QTRY_COMPARE(r.rig.server.pending().size(), 1);
        QCOMPARE(r.rig.server.pending().first()->request().object().value("phone").toString(), kTyped);
        auto* send = r.find<BusyButton>(LoginScreen::sendKey);
        QVERIFY(send->isBusy());
        QVERIFY(!send->isEnabled());
        QVERIFY(send->spinner()->isVisible());
        QVERIFY(!r.field(LoginScreen::phoneKey)->isEnabled());
        QVERIFY(!r.button(StaffCodeLogin::linkKey)->isEnabled());

        // The hint needs both the devSms flag of this answer and an environment that allows it;
        // the default "dev" does.
        r.rig.server.pending().first()->respond(FakeResponse::json(otpAnswer("c1", 30, true)));
        QTRY_VERIFY(r.shown(LoginScreen::codeKey));
        QVERIFY(!r.shown(LoginScreen::phoneKey));
        QCOMPARE(r.find<BidiText>(LoginScreen::introKey)->text(), "Code sent to " + ltrPart(kOwnerPhone));
        QVERIFY(r.field(LoginScreen::codeKey)->hasFocus());
        QVERIFY(r.shown(LoginScreen::devHintKey));
        QCOMPARE(r.label(LoginScreen::devHintKey),
                 QStringLiteral("In development mode the server prints the code in its own window."));

        // A wrong code: the server's code has no text of its own, so the error's text shows.
        r.rig.server.onSequence(
            "POST", "/auth/otp/verify",
            {FakeResponse::error(400, "OTP_INVALID"), FakeResponse::json(sessionAnswer("u1", kOwnerPhone))});
        // The sequence gives its answers in order, so this first code is refused and the next one
        // accepted, whatever the digits are.
        QTest::keyClicks(r.field(LoginScreen::codeKey), "123456");
        r.click(LoginScreen::verifyKey);
        QTRY_VERIFY(r.shown(LoginScreen::errorKey));
        QCOMPARE(r.label(LoginScreen::errorKey), QStringLiteral("The code is wrong or has expired."));
        QCOMPARE(r.find<QLabel>(LoginScreen::errorKey)->palette().color(QPalette::WindowText),
                 r.theme.theme().colors().error);
        // A refusal clears nothing: code, phone and stage stay, and the second attempt still
        // belongs to challenge c1.
        QCOMPARE(r.field(LoginScreen::codeKey)->text(), QStringLiteral("123456"));
        QCOMPARE(r.field(LoginScreen::phoneKey)->text(), " " + kTyped + " ");
        QCOMPARE(r.auth().stage(), AuthStage::code);

        // The right one, sent with Enter.
        r.field(LoginScreen::codeKey)->clear();
        QTest::keyClicks(r.field(LoginScreen::codeKey), "654321");
        QTest::keyClick(r.field(LoginScreen::codeKey), Qt::Key_Return);
        QTRY_COMPARE(r.auth().stage(), AuthStage::signedIn);
        // The phone trust is read once signed in; its answer lands before the rig goes.
        QTRY_COMPARE(r.auth().trust().phone, std::optional<QString>(kOwnerPhone));
        const auto verifies = r.rig.server.requests("POST", "/auth/otp/verify");
        QCOMPARE(verifies.size(), 2);
        QCOMPARE(verifies.last().object().value("challengeId").toString(), QStringLiteral("c1"));
        QCOMPARE(verifies.last().object().value("code").toString(), QStringLiteral("654321"));
    }

    void codeFieldTakesSixDigitsOnly()
    {
        LoginRig r;
        QVERIFY(r.open());
        QVERIFY(r.reachCodeStage(otpAnswer("c1")));
        // The letter and the hyphen are dropped, which leaves 12345678, and the length limit cuts
        // that to 123456.
        QTest::keyClicks(r.field(LoginScreen::codeKey), "12a34-5678");
        QCOMPARE(r.field(LoginScreen::codeKey)->text(), QStringLiteral("123456"));

        // Five digits are refused before anything is sent.
        QTest::keyClick(r.field(LoginScreen::codeKey), Qt::Key_Backspace);
        // The field now holds 12345. The length is checked on the spot, which is why the error is
        // expected without waiting and the request count stays 0.
        r.click(LoginScreen::verifyKey);
        QVERIFY(r.shown(LoginScreen::errorKey));
        QCOMPARE(r.label(LoginScreen::errorKey), QStringLiteral("The code is 6 digits."));
        QCOMPARE(r.rig.server.count("POST", "/auth/otp/verify"), 0);
        QCOMPARE(r.field(LoginScreen::codeKey)->text(), QStringLiteral("12345"));
    }

    void errorLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");
        // The number is refused before sending. The 500 is there to tell the cases apart: had a
        // request gone out, the text would be the one for an unexpected error.
        QTest::newRow("implausible phone")
            << "en"
            << "05-55" << FakeResponse::empty(500) << QStringLiteral("Enter a valid phone number.");
        // The status 429 wins over the code in the body. The next row sends the same code with 403
        // and gets the text about the suspension.
        QTest::newRow("429 whatever its code") << "en" << kTyped << FakeResponse::error(429, "ACCOUNT_SUSPENDED")
                                               << QStringLiteral("Too many attempts, wait a bit and try again.");
        QTest::newRow("suspended") << "fr" << kTyped << FakeResponse::error(403, "ACCOUNT_SUSPENDED")
                                   << QStringLiteral("Ce compte est suspendu, contactez le support.");
        // The connection breaks off during the answer, so there is no status or code to go by and
        // the text for an unreachable server is used.
        QTest::newRow("no answer") << "en" << kTyped << FakeResponse::closeMidway()
                                   << QStringLiteral("Cannot reach the server. Make sure it is running.");
        QTest::newRow("server code with its own text")
            << "fr" << kTyped << FakeResponse::error(503, "VERIFICATION_UNAVAILABLE")
            << QStringLiteral("La vérification par SMS est indisponible, réessayez bientôt.");
        // A code without a text of its own must not appear raw on screen; the general message
        // stands in for it.
        QTest::newRow("unknown code") << "ar" << kTyped << FakeResponse::error(500, "BOOM")
                                      << QString::fromUtf8("حدث خطأ غير متوقع.");
    }
    void errorLine()
    {
        QFETCH(QString, language);
        QFETCH(QString, phone);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, message);
        LoginRig r{language};
        QVERIFY(r.open());
        r.rig.server.on("POST", "/auth/otp/request", answer);
        r.type(LoginScreen::phoneKey, phone);
        QTest::keyClick(r.field(LoginScreen::phoneKey), Qt::Key_Return);
        QTRY_VERIFY(r.shown(LoginScreen::errorKey));
        // The field is enabled again only once the request is over, so the checks below have to
        // wait for that and not just for the message.
        QTRY_VERIFY(!r.auth().busy());
        QCOMPARE(r.label(LoginScreen::errorKey), message);
        // Nothing typed is lost, and the field can be corrected at once.
        QVERIFY(r.shown(LoginScreen::phoneKey));
        QCOMPARE(r.field(LoginScreen::phoneKey)->text(), phone);
        QVERIFY(r.field(LoginScreen::phoneKey)->isEnabled());
        QVERIFY(r.field(LoginScreen::phoneKey)->hasFocus());
        // One request for the plausible number also shows that a failed one is not repeated by
        // itself; "05-55" must cause none.
        QCOMPARE(r.rig.server.count("POST", "/auth/otp/request"), phone == kTyped ? 1 : 0);
    }

    void resendCountdown()
    {
        LoginRig r;
        QVERIFY(r.open());
        QVERIFY(r.reachCodeStage(otpAnswer("c1", 2)));
        QPushButton* resend = r.button(LoginScreen::resendKey);
        QCOMPARE(resend->text(), QStringLiteral("Resend in 2s"));
        QVERIFY(!resend->isEnabled());
        // Typed only so that the field has something to lose: the check at the end, that it is
        // empty, would prove nothing otherwise.
        QTest::keyClicks(r.field(LoginScreen::codeKey), "111");

        // No real second passes. The clock jumps and the next 10 ms tick picks it up, hence the
        // short wait: 2 s minus 1 s leaves "Resend in 1s".
        r.rig.clock.advanceMs(1000);
        QTRY_COMPARE(resend->text(), QStringLiteral("Resend in 1s"));
        QVERIFY(!resend->isEnabled());
        r.rig.clock.advanceMs(1000);
        QTRY_COMPARE(resend->text(), QStringLiteral("Resend code"));
        QVERIFY(resend->isEnabled());
        QCOMPARE(r.screen->resendSecondsLeft(), 0);

        // A resend goes to the challenge's number; the new challenge restarts the countdown and
        // empties the code field.
        r.rig.server.holdAll("POST", "/auth/otp/request");
        r.click(LoginScreen::resendKey);
        QTRY_COMPARE(r.rig.server.pending().size(), 1);
        QVERIFY(!resend->isEnabled());
        // The number here is the one the server named in the challenge, not the text in the phone
        // field.
        QCOMPARE(r.rig.server.pending().first()->request().object().value("phone").toString(), kOwnerPhone);
        // The new delay of 45 replaces the old 2, so the countdown starts from the latest answer.
        r.rig.server.pending().first()->respond(FakeResponse::json(otpAnswer("c2", 45)));
        QTRY_COMPARE(resend->text(), QStringLiteral("Resend in 45s"));
        QVERIFY(!resend->isEnabled());
        QVERIFY(r.field(LoginScreen::codeKey)->text().isEmpty());
    }

    void resendCountdownInArabic()
    {
        LoginRig r{"ar"};
        QVERIFY(r.open());
        QVERIFY(r.reachCodeStage(otpAnswer("c1", 1)));
        // The number in the Arabic text stands without isolate marks, unlike the points in the
        // deletion texts.
        QCOMPARE(r.button(LoginScreen::resendKey)->text(), QString::fromUtf8("إعادة الإرسال بعد 1 ث"));
        r.rig.clock.advanceMs(1000);
        QTRY_COMPARE(r.button(LoginScreen::resendKey)->text(), QString::fromUtf8("إعادة إرسال الرمز"));
    }

    // The verification service may answer with a typed-code challenge that names no phone: the
    // resend then goes to the number that was typed, never to an empty one.
    void resendWithoutChallengePhoneGoesToTypedPhone()
    {
        LoginRig r;
        QVERIFY(r.open(methodsAnswer(true)));
        QCOMPARE(r.button(LoginScreen::sendKey)->text(), QStringLiteral("Confirm your number by SMS"));
        QCOMPARE(r.find<BidiText>(LoginScreen::introKey)->text(),
                 QStringLiteral("Enter your phone number, then send a ready-made SMS from it to confirm it."));
        // Neither answer has a phone or a delay, which forces both fallbacks: the typed number for
        // the resend and an immediately usable button. The different ids show which answer was
        // taken.
        r.rig.server.onSequence("POST", "/auth/verify/start",
                                {FakeResponse::json(QJsonObject{{"mode", "enter_code"}, {"challengeId", "c7"}}),
                                 FakeResponse::json(QJsonObject{{"mode", "enter_code"}, {"challengeId", "c8"}})});
        // The leading blank must be gone in the intro and in the resent request alike.
        r.type(LoginScreen::phoneKey, " " + kTyped);
        r.click(LoginScreen::sendKey);
        QTRY_VERIFY(r.shown(LoginScreen::codeKey));
        QCOMPARE(r.find<BidiText>(LoginScreen::introKey)->text(), "Code sent to " + ltrPart(kTyped));
        // No delay: the resend button is ready at once.
        QVERIFY(r.button(LoginScreen::resendKey)->isEnabled());
        QCOMPARE(r.button(LoginScreen::resendKey)->text(), QStringLiteral("Resend code"));

        r.click(LoginScreen::resendKey);
        QTRY_COMPARE(r.rig.server.count("POST", "/auth/verify/start"), 2);
        // The server counts the second request before its answer has arrived. Reading the
        // challenge without this wait could still give c7.
        QTRY_VERIFY(!r.auth().busy());
        QVERIFY(!r.auth().error());
        QCOMPARE(r.rig.server.requests("POST", "/auth/verify/start").last().object().value("phone").toString(), kTyped);
        QCOMPARE(r.auth().otpChallenge()->challengeId, QStringLiteral("c8"));
    }

    void changeNumberKeepsTheTypedPhone()
    {
        LoginRig r;
        QVERIFY(r.open());
        QVERIFY(r.reachCodeStage(otpAnswer("c1")));
        // Going back needs no server, so the checks follow without waiting. The field shows the
        // number as it was typed, not in the form the challenge gave it.
        r.click(LoginScreen::changeNumberKey);
        QVERIFY(r.shown(LoginScreen::phoneKey));
        QVERIFY(!r.shown(LoginScreen::codeKey));
        QCOMPARE(r.field(LoginScreen::phoneKey)->text(), kTyped);
        QVERIFY(r.field(LoginScreen::phoneKey)->hasFocus());
        QCOMPARE(r.auth().stage(), AuthStage::phone);
    }

    void devHintNeverAgainstATestServer()
    {
        LoginRig r;
        // The challenge below does report devSms, so only the "test" environment can be what keeps
        // the hint away.
        QVERIFY(r.open(methodsAnswer(false, false, "test")));
        QVERIFY(r.reachCodeStage(otpAnswer("c1", 30, true)));
        QVERIFY(!r.shown(LoginScreen::devHintKey));
    }

    void emergencySignIn()
    {
        LoginRig r;
        QVERIFY(r.open(methodsAnswer(false, true)));
        QVERIFY(r.shown(LoginScreen::emergencyKey));
        QVERIFY(r.shown(LoginScreen::emergencyNoteKey));
        QCOMPARE(r.button(LoginScreen::emergencyKey)->text(), QStringLiteral("Continue without confirming"));
        QVERIFY(r.label(LoginScreen::emergencyNoteKey).startsWith(QStringLiteral("Verification is paused.")));

        // A single request with phone and device id returns the session, so this road has no code
        // stage. The confirmation of the phone is not asked for right afterwards either.
        r.rig.server.on("POST", "/auth/emergency/start", FakeResponse::json(sessionAnswer("u5", kOwnerPhone)));
        r.type(LoginScreen::phoneKey, kTyped);
        r.click(LoginScreen::emergencyKey);
        QTRY_COMPARE(r.auth().stage(), AuthStage::signedIn);
        const QJsonObject body = r.rig.server.requests("POST", "/auth/emergency/start").first().object();
        QCOMPARE(body.value("phone").toString(), kTyped);
        QVERIFY(body.value("deviceId").toString().startsWith("vd1-"));
        QVERIFY(!r.auth().showPhoneConfirm());
    }

    void emergencyOnlyInThePhoneStage()
    {
        LoginRig r;
        QVERIFY(r.open(methodsAnswer(false, true)));
        // The capabilities still say that the emergency is active; the code stage alone is the
        // reason for hiding the button and its note.
        QVERIFY(r.reachCodeStage(otpAnswer("c1")));
        QVERIFY(!r.shown(LoginScreen::emergencyKey));
        QVERIFY(!r.shown(LoginScreen::emergencyNoteKey));
    }

    void staffCodeSignIn()
    {
        LoginRig r;
        QVERIFY(r.open());
        QVERIFY(!r.shown(StaffCodeLogin::fieldKey));
        QCOMPARE(r.button(StaffCodeLogin::linkKey)->text(), QStringLiteral("I have a code from the admin or my agent"));
        r.click(StaffCodeLogin::linkKey);
        QVERIFY(!r.shown(StaffCodeLogin::linkKey));
        QVERIFY(r.shown(StaffCodeLogin::helpKey));
        QVERIFY(r.shown(StaffCodeLogin::fieldKey));
        QVERIFY(r.field(StaffCodeLogin::fieldKey)->hasFocus());
        QCOMPARE(r.button(StaffCodeLogin::submitKey)->text(), QStringLiteral("Sign in with the code"));

        // The staff code has no phone field of its own. It uses the one above, which therefore has
        // to be filled before submitting.
        r.type(LoginScreen::phoneKey, kTyped);
        r.rig.server.holdAll("POST", "/auth/partner-code");
        // Five digits: nothing happens.
        r.type(StaffCodeLogin::fieldKey, "4321x");
        r.click(StaffCodeLogin::submitKey);
        // Nothing is sent: a sign-in on its way would be under way until answered.
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(r.rig.client), 0);
        QCOMPARE(r.rig.server.count("POST", "/auth/partner-code"), 0);
        QVERIFY(!r.auth().busy());
        QVERIFY(!r.shown(LoginScreen::errorKey));

        // A refused code: the staff-code message, the code kept.
        QTest::keyClicks(r.field(StaffCodeLogin::fieldKey), "09");
        QCOMPARE(r.field(StaffCodeLogin::fieldKey)->text(), QStringLiteral("432109"));
        r.field(StaffCodeLogin::fieldKey)->setFocus();
        QTest::keyClick(r.field(StaffCodeLogin::fieldKey), Qt::Key_Return);
        QTRY_COMPARE(r.rig.server.pending().size(), 1);
        const QJsonObject body = r.rig.server.pending().first()->request().object();
        QCOMPARE(body.value("phone").toString(), kTyped);
        QCOMPARE(body.value("code").toString(), QStringLiteral("432109"));
        // While the code is checked, the shared phone field is locked too, so the number cannot
        // change under a running request.
        QVERIFY(!r.field(StaffCodeLogin::fieldKey)->isEnabled());
        QVERIFY(!r.button(StaffCodeLogin::submitKey)->isEnabled());
        QVERIFY(!r.field(LoginScreen::phoneKey)->isEnabled());
        r.rig.server.pending().first()->respond(FakeResponse::error(400, "INVALID_LOGIN_CODE"));
        QTRY_VERIFY(r.shown(LoginScreen::errorKey));
        QCOMPARE(r.label(LoginScreen::errorKey),
                 QStringLiteral("Invalid or expired code. Ask your agent or the admin for a new one."));
        QCOMPARE(r.field(StaffCodeLogin::fieldKey)->text(), QStringLiteral("432109"));
        QVERIFY(r.field(StaffCodeLogin::fieldKey)->isEnabled());
        QVERIFY(r.field(StaffCodeLogin::fieldKey)->hasFocus());

        // A wrong phone above: the phone message, and no request.
        r.field(LoginScreen::phoneKey)->setText("12-34");
        r.click(StaffCodeLogin::submitKey);
        QCOMPARE(r.label(LoginScreen::errorKey), QStringLiteral("Enter a valid phone number."));
        // The answered request stays in this list, so a size of 1 means that no second one was
        // sent.
        QCOMPARE(r.rig.server.pending().size(), 1);

        // The right code signs in.
        r.field(LoginScreen::phoneKey)->setText(kTyped);
        // Replaces the held route, so the next submit is answered at once.
        r.rig.server.on("POST", "/auth/partner-code", FakeResponse::json(sessionAnswer("u6", kOwnerPhone)));
        r.click(StaffCodeLogin::submitKey);
        QTRY_COMPARE(r.auth().stage(), AuthStage::signedIn);
        // The phone trust is read once signed in; its answer lands before the rig goes.
        QTRY_COMPARE(r.auth().trust().phone, std::optional<QString>(kOwnerPhone));
        QCOMPARE(r.auth().user()->id, QStringLiteral("u6"));
    }

    // A reverse-SMS answer replaces the inputs by the reverse-SMS view; going back shows the phone
    // stage with the typed number, and a new challenge gets a fresh view.
    void reverseChallengeBackToPhone()
    {
        LoginRig r;
        QVERIFY(r.open(methodsAnswer(true)));
        r.rig.server.onSequence("POST", "/auth/verify/start",
                                {FakeResponse::json(reverseAnswer("rq-1")), FakeResponse::json(reverseAnswer("rq-2"))});
        // Stays pending for the whole test, so the verification cannot finish and the view goes
        // away only through the back button.
        r.rig.server.on("POST", "/auth/verify/status", FakeResponse::json(QJsonObject{{"status", "PENDING"}}));
        r.type(LoginScreen::phoneKey, kTyped);
        r.click(LoginScreen::sendKey);
        QTRY_VERIFY(r.screen->reverseView());
        // A QPointer turns null when the view is destroyed, which is how the check below can tell
        // that the old view is really gone and not just hidden.
        QPointer<ReverseVerifyView> first = r.screen->reverseView();
        QCOMPARE(first->flow()->challenge().requestId, QStringLiteral("rq-1"));
        QVERIFY(r.shown(LoginScreen::reverseKey));
        QVERIFY(first->isVisible());
        QVERIFY(!r.shown(LoginScreen::phoneKey));
        QVERIFY(!r.shown(LoginScreen::introKey));
        QVERIFY(r.shown(LoginScreen::headingKey));
        // The verification polls on the controller's timing.
        QTRY_VERIFY(r.rig.server.count("POST", "/auth/verify/status") >= 1);

        // A rebuild keeps the same view.
        r.locale.set("fr");
        r.locale.set("en");
        QCOMPARE(r.screen->reverseView(), first.data());

        QTest::mouseClick(first->findChild<QPushButton*>(ReverseVerifyView::backKey), Qt::LeftButton);
        QTRY_VERIFY(r.shown(LoginScreen::phoneKey));
        QVERIFY(!r.shown(LoginScreen::reverseKey));
        QCOMPARE(r.field(LoginScreen::phoneKey)->text(), kTyped);
        QVERIFY(r.field(LoginScreen::phoneKey)->hasFocus());
        // Needs a wait, as the view may be deleted only after control is back in the event loop.
        QTRY_VERIFY(!first);

        // Nothing is typed again: the kept number is enough, and the second answer of the sequence
        // brings rq-2.
        r.click(LoginScreen::sendKey);
        QTRY_VERIFY(r.screen->reverseView());
        QCOMPARE(r.screen->reverseView()->flow()->challenge().requestId, QStringLiteral("rq-2"));
    }

    void reverseChallengeVerifiedSignsIn()
    {
        LoginRig r;
        QVERIFY(r.open(methodsAnswer(true)));
        r.rig.server.on("POST", "/auth/verify/start", FakeResponse::json(reverseAnswer("rq-1")));
        // The first poll is answered with PENDING, so signing in proves that polling goes on. The
        // session comes inside the VERIFIED answer.
        r.rig.server.onSequence(
            "POST", "/auth/verify/status",
            {FakeResponse::json(QJsonObject{{"status", "PENDING"}}),
             FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"session", sessionAnswer("u1", kOwnerPhone)}})});
        r.type(LoginScreen::phoneKey, kTyped);
        r.click(LoginScreen::sendKey);
        QTRY_COMPARE(r.auth().stage(), AuthStage::signedIn);
        // The phone trust is read once signed in; its answer lands before the rig goes.
        QTRY_COMPARE(r.auth().trust().phone, std::optional<QString>(kOwnerPhone));
        QCOMPARE(r.auth().user()->id, QStringLiteral("u1"));
        // The challenge is cleared together with the sign-in, while the view may take a little
        // longer to disappear.
        QVERIFY(!r.auth().reverseChallenge());
        QTRY_VERIFY(!r.screen->reverseView());
    }

    void followsTheLanguageInPlace()
    {
        LoginRig r;
        QVERIFY(r.open());
        // A half-typed number, so that a language switch that rebuilt the field would be noticed
        // by the lost text or focus.
        r.type(LoginScreen::phoneKey, "0555");
        r.locale.set("fr");
        QCOMPARE(r.label(LoginScreen::headingKey), QStringLiteral("Connexion"));
        QCOMPARE(r.label(LoginScreen::appTitleKey), QStringLiteral("VELMORA Restaurant"));
        QCOMPARE(r.button(LoginScreen::sendKey)->text(), QStringLiteral("Envoyer le code"));
        QCOMPARE(r.button(StaffCodeLogin::linkKey)->text(),
                 QString::fromUtf8("J’ai un code de l’administration ou de l’agent"));
        QCOMPARE(r.field(LoginScreen::phoneKey)->text(), QStringLiteral("0555"));
        QVERIFY(r.field(LoginScreen::phoneKey)->hasFocus());
        r.locale.set("ar");
        QCOMPARE(r.label(LoginScreen::appTitleKey), QString::fromUtf8("VELMORA للمطاعم"));
        QCOMPARE(r.screen->layoutDirection(), Qt::RightToLeft);
        // The screen is mirrored for Arabic, but the number must still be typed and read from left
        // to right.
        QCOMPARE(r.field(LoginScreen::phoneKey)->layoutDirection(), Qt::LeftToRight);
    }

    void columnIsCentredAndAtMost420Wide_data()
    {
        QTest::addColumn<int>("windowWidth");
        // One width on each side of the limit: the wide window tests the cap, the narrow one tests
        // that the column shrinks to the page.
        QTest::newRow("wide window") << 1000;
        QTest::newRow("narrow window") << 360;
    }
    void columnIsCentredAndAtMost420Wide()
    {
        QFETCH(int, windowWidth);
        LoginRig r;
        QVERIFY(r.open());
        r.screen->resize(windowWidth, 700);
        QWidget* column = r.find(LoginScreen::headingKey)->parentWidget();
        QWidget* page = column->parentWidget();
        // Compared with the page and not with the window, since the page is what the column is
        // laid out in.
        QTRY_COMPARE(column->width(), std::min(page->width(), int(LoginScreen::maxContentWidth)));
        // Compares the left margin with the right one. An odd rest cannot be split evenly: a page
        // of 1001 and a column of 420 leave 581, so 290 and 291, which is why a difference of 1 is
        // allowed.
        QVERIFY(qAbs(column->x() - (page->width() - column->width() - column->x())) <= 1);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<VmBrightness>("brightness");
        // The row name becomes the end of the picture names, such as login_phone_ar_light, so it
        // has to be unique and fit for a file name.
        QTest::newRow("ar_light") << "ar" << VmBrightness::light;
        QTest::newRow("ar_dark") << "ar" << VmBrightness::dark;
        QTest::newRow("fr_light") << "fr" << VmBrightness::light;
        QTest::newRow("fr_dark") << "fr" << VmBrightness::dark;
    }
    void screens()
    {
        QFETCH(QString, language);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        LoginRig r{language, brightness};
        // Opened with the emergency active, so that its button and note are in the picture too.
        QVERIFY(r.open(methodsAnswer(false, true)));
        r.type(LoginScreen::phoneKey, kTyped);
        QVERIFY(saveScreen(r.screen.get(), "login_phone_" + tag));
        // The error line in the theme's error colour.
        QCOMPARE(r.find<QLabel>(LoginScreen::errorKey)->palette().color(QPalette::WindowText),
                 r.theme.theme().colors().error);

        r.click(StaffCodeLogin::linkKey);
        r.type(StaffCodeLogin::fieldKey, "432109");
        r.rig.server.on("POST", "/auth/partner-code", FakeResponse::error(400, "INVALID_LOGIN_CODE"));
        r.click(StaffCodeLogin::submitKey);
        QTRY_VERIFY(r.shown(LoginScreen::errorKey));
        QTRY_VERIFY(!r.auth().busy());
        QVERIFY(saveScreen(r.screen.get(), "login_staff_code_" + tag));

        // Registered ahead, while the screen is still in the phone stage; it takes effect when the
        // code is submitted below.
        r.rig.server.on("POST", "/auth/otp/verify", FakeResponse::error(400, "OTP_INVALID"));
        r.rig.server.on("POST", "/auth/otp/request", FakeResponse::json(otpAnswer("c1", 30, true)));
        // The staff-code field is still open here, and the normal send button must work all the
        // same.
        r.click(LoginScreen::sendKey);
        QTRY_VERIFY(r.shown(LoginScreen::codeKey));
        QTRY_VERIFY(!r.auth().busy());
        QVERIFY(saveScreen(r.screen.get(), "login_code_" + tag));
        QTest::keyClicks(r.field(LoginScreen::codeKey), "123456");
        r.click(LoginScreen::verifyKey);
        QTRY_VERIFY(r.shown(LoginScreen::errorKey));
        // The message can be there before the busy state has ended; without this wait the picture
        // could show locked controls.
        QTRY_VERIFY(!r.auth().busy());
        // The expected text is taken from the table, because this test runs in two languages.
        QCOMPARE(r.label(LoginScreen::errorKey), LoginStrings::of(language).authErrorText(AuthError::otpInvalid));
        QVERIFY(saveScreen(r.screen.get(), "login_code_error_" + tag));

        // The busy state, held so it can be seen.
        r.rig.server.holdAll("POST", "/auth/otp/verify");
        // The refused code is still in the field, so it can be sent again without typing.
        r.click(LoginScreen::verifyKey);
        QTRY_COMPARE(r.rig.server.pending().size(), 1);
        QVERIFY(r.auth().busy());
        QVERIFY(saveScreen(r.screen.get(), "login_code_busy_" + tag));
        // The held request is answered and waited for, so that nothing is under way when the rig
        // is destroyed.
        r.rig.server.pending().first()->respond(FakeResponse::error(400, "OTP_INVALID"));
        QTRY_VERIFY(!r.auth().busy());
    }
};

QTEST_MAIN(LoginScreenTest)
#include "login_screen_test.moc"
