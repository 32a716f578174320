/*
 * Drives the phone-change screen as a user would, by key presses and clicks, against a fake
 * server, and checks what is shown, what is sent and which session reaches the owner. A typed
 * number leads to a start request, whose answer opens either a code step or a reverse-SMS step; a
 * confirmed session then leads to the success text. ScreenRig holds the stored session, the clock,
 * the locale and the recorded callbacks that a test shares with its screen. A server answer has to
 * be registered before the click that needs it. Results that come through the event loop are
 * waited for, while effects of the click itself are read at once.
 */
#include "tests/auth/verify/verify_rig.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/ui/new_phone_number.h"
#include "velmora_auth/ui/phone_change_screen.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/busy_button.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

// QFETCH and addColumn need a metatype for the column type. These two are columns in the data
// functions below, and the macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(velmora::PhoneFlowMode)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The access token comes back in changeByCode, which expects the start request to carry "Bearer
// A1".
const Tokens kTokens{"A1", "R1"};
const Profile kProfile{{"id", "u1"}, {"phone", kOwnerPhone}};

// Sentences with a phone number in them are compared through this, so the expected literals can be
// written without direction marks.
QString plain(QString text)
{
    return withoutMarks(text);
}

// A null QString becomes an empty JSON string, so the "phone" key is still there but names no
// number. confirmationWithoutUserShowsTheTypedNumber relies on that.
QJsonObject phoneChangeScreenCodeAnswer(const QString& phone = QStringLiteral("+213661000111"))
{
    return QJsonObject{{"challengeId", "ch-1"}, {"phone", phone}, {"resendAfterSeconds", 60}};
}

// A phone screen over the fake platform with a stored session, its callbacks recorded.
struct ScreenRig
{
    // Members are destroyed in reverse order, so the platform and the theme outlive the screen.
    // The screen holds a pointer to the locale in `themed`, and its controller uses the API and
    // the clock of `rig`.
    AuthRig rig;
    Themed themed;
    QList<QJsonObject> confirmed;
    int laters{0};
    std::unique_ptr<PhoneChangeScreen> screen;

    explicit ScreenRig(const QString& language = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : themed{language, brightness}
    {
        rig.storeSession(kTokens, kProfile);
        // The default keeps a reverse-SMS step waiting. A test that wants the SMS to arrive
        // registers another answer for the same path, which takes the place of this one.
        rig.server.on("POST", "/auth/verify/status", FakeResponse::json(QJsonObject{{"status", "PENDING"}}));
    }
    ~ScreenRig()
    {
        // The screen goes first; then the answers still on their way are let in, so no request is
        // left hanging in the client when it is destroyed.
        screen.reset();
        (void)waitUntilIdle(rig.client);
    }

    // Builds the screen and shows it; the reference is good until the next make() or the end of
    // the rig. The callbacks capture `this`, so the rig must stay where it was built. Passing
    // std::nullopt as `current` gives a screen with no known number, while leaving it out gives
    // the owner's.
    PhoneChangeScreen& make(PhoneFlowMode mode, std::optional<QString> current = kOwnerPhone, bool emergency = false,
                            bool withLater = true)
    {
        PhoneChangeScreen::LaterCallback later;
        if (withLater)
            later = [this] { ++laters; };
        // The screen takes over the controller, so destroying the screen ends the flow too. The
        // timing is built on the rig's clock, the same one the tests read when they stamp a
        // reverse-SMS answer.
        auto flow = std::make_unique<PhoneChangeController>(
            rig.api.v2(), syncSessionCallback([this](const QJsonObject& session) { confirmed.append(session); }),
            fastTiming(rig.clock));
        screen = std::make_unique<PhoneChangeScreen>(std::move(flow), std::move(current), mode, emergency, later,
                                                     &themed.locale);
        // The size is set before the window is shown, so the first layout already has it.
        screen->resize(720, 900);
        screen->show();
        return *screen;
    }
    // Null until make() has run. The helpers below look a widget up again at each call, so they
    // still find the right one after a language change has rebuilt the screen.
    QWidget* w() const { return screen.get(); }
    QLineEdit* field(const char* key) const { return child<QLineEdit>(w(), key); }
    QPushButton* button(const char* key) const { return child<QPushButton>(w(), key); }
    bool visible(const char* key) const { return shown(child<QWidget>(w(), key), w()); }
    // Clears first because key clicks add to what the field already holds, and in confirm mode it
    // starts filled in. The text goes in as key events, so the limits of the field apply: typing
    // "1234567" into the code field leaves "123456".
    void type(const char* key, const QString& text) const
    {
        field(key)->clear();
        QTest::keyClicks(field(key), text);
    }
};

} // namespace

// QtTest runs a test once for each row of the function with the same name and the suffix _data.
// The tests that show a screen make a ScreenRig of their own, so no answer, session or typed text
// passes from one row or test to the next.
class PhoneChangeScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, when QTEST_MAIN has already made the application object.
    // VELMORA_FONTS_DIR has to be defined by the build as a string literal, as QStringLiteral
    // takes nothing else.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // The rows fix the rule for a new number: once the separators are dropped, a mobile number is
    // 0 and nine digits, or +213 and nine digits, and it must differ from the current one. "
    // 0661-00.01 11 " becomes 0661000111 and passes; 066100011 is one digit short and fails.
    void acceptableNewNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("current");
        QTest::addColumn<bool>("accepted");
        // A typed empty optional, because a row value must have exactly the type of its column;
        // std::nullopt has a type of its own. The rows with a current number spell out
        // std::optional<QString> for the same reason.
        const std::optional<QString> none;
        QTest::newRow("national") << "0661000111" << none << true;
        QTest::newRow("national with dashes, dots and blanks") << " 0661-00.01 11 " << none << true;
        QTest::newRow("national with a tab") << "0771\t000111" << none << true;
        QTest::newRow("international") << "+213550000222" << none << true;
        QTest::newRow("international with blanks") << "+213 550 00 02 22" << none << true;
        QTest::newRow("landline 04") << "0412345678" << none << false;
        QTest::newRow("eight digits after 0") << "066100011" << none << false;
        QTest::newRow("eleven digits") << "06610001112" << none << false;
        // Nine digits follow +213, so the length is right; it is the leading 4 that rules it out,
        // as in 0412345678 above.
        QTest::newRow("international landline") << "+213412345678" << none << false;
        QTest::newRow("no plus") << "213550000222" << none << false;
        QTest::newRow("letters") << "06610001aa" << none << false;
        // These are the digits of 0661000111 in another script. A check that took every Unicode
        // decimal digit would let them through, so the row pins the rule to ASCII digits.
        QTest::newRow("arabic-indic digits") << QStringLiteral("٠٦٦١٠٠٠١١١") << none << false;
        QTest::newRow("empty") << "" << none << false;
        // The leading 0 stands for +213, so 0555 12 34 56 and +213555123456 are one number and
        // both forms are refused. Changing the last digit to 7 makes it another number, which the
        // last row accepts.
        QTest::newRow("current number in national form")
            << "0555 12 34 56" << std::optional<QString>(kOwnerPhone) << false;
        QTest::newRow("current number as is") << "+213555123456" << std::optional<QString>(kOwnerPhone) << false;
        QTest::newRow("another than the current") << "0555 12 34 57" << std::optional<QString>(kOwnerPhone) << true;
    }
    // Tests the rule as a plain function, without a screen. changeByCode then checks that the
    // Continue button and the Enter key both follow it.
    void acceptableNewNumber()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, current);
        QFETCH(bool, accepted);
        QCOMPARE(canSubmitNewPhone(text, current), accepted);
    }

    // Walks the code path from start to end: number, code, success, a language change on the
    // success view, then Done. The steps build on each other, so a failure early on makes the
    // later checks meaningless.
    void changeByCode()
    {
        ScreenRig t;
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(phoneChangeScreenCodeAnswer()));
        t.rig.server.on("POST", "/auth/phone/confirm",
                        FakeResponse::json(sessionAnswer("u1", "+213661000111", "A7", "R7")));
        auto& screen = t.make(PhoneFlowMode::change);
        // Makes the top back button appear and lets Done ask for a close. confirmByReverseSms
        // leaves this out and expects no close.
        screen.setClosable(true);

        QCOMPARE(textOf(t.w(), PhoneChangeScreen::titleKey), QStringLiteral("Change phone number"));
        QVERIFY(t.visible(PhoneChangeScreen::topBackKey));
        // The stored number is +213555123456; the screen shows it in national form, in groups.
        QCOMPARE(textOf(t.w(), PhoneChangeScreen::currentKey), QStringLiteral("0555 12 34 56"));
        // Hidden although make() passed a callback for it: the change mode offers no Later.
        QVERIFY(!t.visible(PhoneChangeScreen::laterKey));
        QVERIFY(!t.visible(PhoneChangeScreen::modeHelpKey));
        QCOMPARE(t.field(PhoneChangeScreen::newPhoneKey)->placeholderText(), QStringLiteral("0555 12 34 56"));
        QCOMPARE(t.field(PhoneChangeScreen::newPhoneKey)->layoutDirection(), Qt::LeftToRight);

        // The current number, in any form, cannot be sent as the new one.
        auto* next = t.button(PhoneChangeScreen::continueKey);
        QCOMPARE(next->text(), QStringLiteral("Continue"));
        QVERIFY(!next->isEnabled());
        t.type(PhoneChangeScreen::newPhoneKey, "0555-12-34-56");
        QVERIFY(!next->isEnabled());
        // Enter is a second way to submit and does not pass through the disabled button, so the
        // field has to apply the same rule by itself.
        QTest::keyClick(t.field(PhoneChangeScreen::newPhoneKey), Qt::Key_Return);
        // Nothing is sent: the screen does not turn busy, and the first request to arrive is the
        // one sent next.
        QVERIFY(!screen.isBusy());

        // The request carries the number as typed, trimmed.
        t.type(PhoneChangeScreen::newPhoneKey, " 0661-00.01 11 ");
        QVERIFY(next->isEnabled());
        QTest::keyClick(t.field(PhoneChangeScreen::newPhoneKey), Qt::Key_Return);
        // Read without waiting: the screen must turn busy within the key press, before an answer
        // can come in, so that a second press cannot send the number twice.
        QVERIFY(screen.isBusy());
        QVERIFY(!next->isEnabled());
        QVERIFY(static_cast<BusyButton*>(next)->isBusy());
        QTRY_VERIFY(t.visible(PhoneChangeScreen::codeKey));
        QVERIFY(!screen.isBusy());
        // One request after two presses of Enter shows that the first press, with the current
        // number, sent nothing.
        QCOMPARE(t.rig.server.count("POST", "/auth/phone/start"), 1);
        const RecordedRequest start = t.rig.server.requests("POST", "/auth/phone/start").first();
        // Just the outer blanks are gone; the dash, the dot and the inner blank go out as typed.
        // The code view below shows the number from the answer instead, +213661000111 written as
        // 0661 00 01 11.
        QCOMPARE(start.object(), (QJsonObject{{"phone", "0661-00.01 11"}}));
        QCOMPARE(start.header("authorization"), QByteArray("Bearer A1"));
        QCOMPARE(plain(child<BidiText>(t.w(), PhoneChangeScreen::codeSentKey)->text()),
                 QStringLiteral("We sent a code to 0661 00 01 11"));
        QVERIFY(!t.visible(PhoneChangeScreen::newPhoneKey));

        // Six digits enable the button; the field takes no more than six characters.
        auto* confirm = t.button(PhoneChangeScreen::confirmKey);
        QCOMPARE(confirm->text(), QStringLiteral("Confirm the new number"));
        t.type(PhoneChangeScreen::codeKey, "12345");
        QVERIFY(!confirm->isEnabled());
        t.type(PhoneChangeScreen::codeKey, "1234567");
        QCOMPARE(t.field(PhoneChangeScreen::codeKey)->text(), QStringLiteral("123456"));
        QVERIFY(confirm->isEnabled());
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_VERIFY(t.visible(PhoneChangeScreen::successKey));
        QCOMPARE(t.rig.server.requests("POST", "/auth/phone/confirm").first().object(),
                 (QJsonObject{{"challengeId", "ch-1"}, {"code", "123456"}}));
        // The session is handed to the owner once and whole, just as the server sent it.
        QCOMPARE(t.confirmed, (QList<QJsonObject>{sessionAnswer("u1", "+213661000111", "A7", "R7")}));
        QCOMPARE(plain(child<BidiText>(t.w(), PhoneChangeScreen::successKey)->text()),
                 QStringLiteral("Your number is now 0661 00 01 11. Other devices were signed out."));
        QCOMPARE(screen.confirmedPhone(), std::optional<QString>("+213661000111"));

        // Another language rebuilds the same screen in place.
        t.themed.locale.set("fr");
        QCOMPARE(textOf(t.w(), PhoneChangeScreen::titleKey), AuthV2Strings::of(u"fr").changePhone());
        QVERIFY(t.visible(PhoneChangeScreen::successKey));
        // Back to English, because the text of the Done button is compared with an English literal
        // below.
        t.themed.locale.set("en");

        QSignalSpy closing(&screen, &PhoneChangeScreen::closeRequested);
        QCOMPARE(t.button(PhoneChangeScreen::doneKey)->text(), QStringLiteral("Done"));
        QTest::mouseClick(t.button(PhoneChangeScreen::doneKey), Qt::LeftButton);
        QTRY_COMPARE(closing.size(), 1);
    }

    // The button asks for six digits, but Enter asks for six characters of whatever kind. "abcdef"
    // therefore leaves the button disabled and is still sent by Enter, and it is the server that
    // refuses it.
    void enterInTheCodeFieldChecksTheLengthOnly()
    {
        ScreenRig t;
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(phoneChangeScreenCodeAnswer()));
        t.rig.server.on("POST", "/auth/phone/confirm", FakeResponse::error(400, "OTP_INVALID"));
        t.make(PhoneFlowMode::change);
        t.type(PhoneChangeScreen::newPhoneKey, "0661000111");
        QTest::mouseClick(t.button(PhoneChangeScreen::continueKey), Qt::LeftButton);
        QTRY_VERIFY(t.visible(PhoneChangeScreen::codeKey));

        t.type(PhoneChangeScreen::codeKey, "abcdef");
        QVERIFY(!t.button(PhoneChangeScreen::confirmKey)->isEnabled());
        QTest::keyClick(t.field(PhoneChangeScreen::codeKey), Qt::Key_Return);
        QTRY_COMPARE(textOf(t.w(), PhoneChangeScreen::errorKey), QStringLiteral("Wrong or expired code."));
        QCOMPARE(t.rig.server.requests("POST", "/auth/phone/confirm").first().object().value("code").toString(),
                 QStringLiteral("abcdef"));
        // The failure keeps the code view and what was typed.
        QVERIFY(t.visible(PhoneChangeScreen::codeKey));
        QCOMPARE(t.field(PhoneChangeScreen::codeKey)->text(), QStringLiteral("abcdef"));
        QVERIFY(t.confirmed.isEmpty());

        // Back returns to the number, still typed; the error stays until the next action.
        QTest::mouseClick(t.button(PhoneChangeScreen::codeBackKey), Qt::LeftButton);
        QVERIFY(t.visible(PhoneChangeScreen::newPhoneKey));
        QCOMPARE(t.field(PhoneChangeScreen::newPhoneKey)->text(), QStringLiteral("0661000111"));
    }

    // The rows cover where the error text can come from: a lost connection, codes of the phone
    // change, a code shared with sign-in, and the general sentence for a code without a text of
    // its own or an answer that cannot be used.
    void startFailures_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shownError");
        QTest::newRow("no connection") << FakeResponse::closeMidway()
                                       << QStringLiteral("Could not connect. Check the internet and try again.");
        QTest::newRow("phone-change code")
            << FakeResponse::error(400, "INVALID_PHONE") << QStringLiteral("Invalid phone number.");
        QTest::newRow("phone-change code of a wait") << FakeResponse::error(429, "OTP_TOO_SOON")
                                                     << QStringLiteral("Wait a little before asking for a new code.");
        QTest::newRow("sign-in code") << FakeResponse::error(409, "PHONE_IN_USE")
                                      << QStringLiteral("This number is linked to another account.");
        QTest::newRow("unknown code") << FakeResponse::error(400, "SOMETHING_ODD")
                                      << QStringLiteral("Something went wrong, try again.");
        // The request succeeds, but the body names a mode and nothing else, so neither a code step
        // nor a reverse-SMS step can be opened from it.
        QTest::newRow("unreadable answer") << FakeResponse::json(QJsonObject{{"mode", "send_sms"}})
                                           << QStringLiteral("Something went wrong, try again.");
    }
    void startFailures()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shownError);
        ScreenRig t;
        t.rig.server.on("POST", "/auth/phone/start", answer);
        auto& screen = t.make(PhoneFlowMode::change);
        t.type(PhoneChangeScreen::newPhoneKey, "0661 00 01 11");
        QTest::mouseClick(t.button(PhoneChangeScreen::continueKey), Qt::LeftButton);
        // This wait would also pass at once if the click had started nothing; the error text
        // checked next rules that out.
        QTRY_VERIFY(!screen.isBusy());
        QCOMPARE(textOf(t.w(), PhoneChangeScreen::errorKey), shownError);
        QVERIFY(t.visible(PhoneChangeScreen::errorKey));
        QVERIFY(t.visible(PhoneChangeScreen::newPhoneKey));
        QCOMPARE(t.field(PhoneChangeScreen::newPhoneKey)->text(), QStringLiteral("0661 00 01 11"));
        QVERIFY(t.button(PhoneChangeScreen::continueKey)->isEnabled());

        // The next attempt clears the error line.
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(phoneChangeScreenCodeAnswer()));
        QTest::mouseClick(t.button(PhoneChangeScreen::continueKey), Qt::LeftButton);
        // Checked before the new answer is in: it is the attempt that clears the line, not its
        // success.
        QVERIFY(!t.visible(PhoneChangeScreen::errorKey));
        QTRY_VERIFY(t.visible(PhoneChangeScreen::codeKey));
        QVERIFY(!t.visible(PhoneChangeScreen::errorKey));
    }

    // Goes through the reverse-SMS step twice: the first round is left by Back, the second ends
    // with a verified SMS. The status answer is changed to VERIFIED only after the first view is
    // gone, or the first round could be confirmed instead.
    void confirmByReverseSms()
    {
        ScreenRig t;
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(reverseAnswer("rq-1", t.rig.clock.now())));
        auto& screen = t.make(PhoneFlowMode::confirm);
        QCOMPARE(textOf(t.w(), PhoneChangeScreen::titleKey),
                 QStringLiteral("Confirm your number to activate your account"));
        QVERIFY(textOf(t.w(), PhoneChangeScreen::modeHelpKey).startsWith(QStringLiteral("You signed up while")));
        QVERIFY(!t.visible(PhoneChangeScreen::emergencyNoteKey));
        QVERIFY(!t.visible(PhoneChangeScreen::currentKey));
        // The number to confirm is offered as it stands, so Continue works at once.
        QCOMPARE(t.field(PhoneChangeScreen::newPhoneKey)->text(), QStringLiteral("0555 12 34 56"));
        // In change mode this same number is refused as the current one; here confirming it is the
        // purpose, so it is accepted.
        QVERIFY(t.button(PhoneChangeScreen::continueKey)->isEnabled());
        QVERIFY(t.visible(PhoneChangeScreen::laterKey));

        QTest::mouseClick(t.button(PhoneChangeScreen::continueKey), Qt::LeftButton);
        // reverseView() is null until the answer has opened the step, so it is tested before its
        // visibility is asked for.
        QTRY_VERIFY(screen.reverseView() && shown(screen.reverseView(), t.w()));
        QCOMPARE(t.rig.server.requests("POST", "/auth/phone/start").first().object(),
                 (QJsonObject{{"phone", "0555 12 34 56"}}));
        QVERIFY(!t.visible(PhoneChangeScreen::newPhoneKey));

        // Back from the reverse view returns to the number, still there.
        QTest::mouseClick(child<QPushButton>(screen.reverseView(), ReverseVerifyView::backKey), Qt::LeftButton);
        QTRY_VERIFY(t.visible(PhoneChangeScreen::newPhoneKey));
        // Waited for on its own, since the number can be visible again before the reverse view has
        // been destroyed.
        QTRY_VERIFY(!screen.reverseView());
        QCOMPARE(t.field(PhoneChangeScreen::newPhoneKey)->text(), QStringLiteral("0555 12 34 56"));

        // Again, and this time the SMS arrives.
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(reverseAnswer("rq-2", t.rig.clock.now())));
        const QJsonObject session = sessionAnswer("u1", kOwnerPhone, "A8", "R8");
        t.rig.server.on("POST", "/auth/verify/status",
                        FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"session", session}}));
        QTest::mouseClick(t.button(PhoneChangeScreen::continueKey), Qt::LeftButton);
        QTRY_VERIFY(t.visible(PhoneChangeScreen::successKey));
        QCOMPARE(t.confirmed, (QList<QJsonObject>{session}));
        QCOMPARE(plain(child<BidiText>(t.w(), PhoneChangeScreen::successKey)->text()),
                 QStringLiteral("Your number 0555 12 34 56 is confirmed. Other devices were signed out."));
        QTRY_VERIFY(!screen.reverseView());
        // Not closable: Done stays on the screen.
        QSignalSpy closing(&screen, &PhoneChangeScreen::closeRequested);
        QTest::mouseClick(t.button(PhoneChangeScreen::doneKey), Qt::LeftButton);
        drainPostedEvents(); // a close is asked for from the event loop
        // Zero means something only once the posted events have run; read straight after the
        // click, it would be zero for a closable screen too.
        QCOMPARE(closing.size(), 0);
    }

    // The owner refusing the session (see the controller's test) shows the error on the number.
    void sessionTheOwnerRefusesShowsTheError()
    {
        ScreenRig t;
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(reverseAnswer("rq-1", t.rig.clock.now())));
        t.rig.server.on("POST", "/auth/verify/status",
                        FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"session", QJsonObject{{"x", 1}}}}));
        // Built by hand because the callback in make() accepts whatever session it gets, while
        // this one must throw. Being declared after the rig, the screen is destroyed before it.
        // The helpers of the rig look at its own screen, which stays null here, so the widgets are
        // looked up from `screen`.
        PhoneChangeScreen screen{
            std::make_unique<PhoneChangeController>(
                t.rig.api.v2(), syncSessionCallback([](const QJsonObject&) { throw std::runtime_error("malformed"); }),
                fastTiming(t.rig.clock)),
            kOwnerPhone,
            PhoneFlowMode::reassigned,
            false,
            {},
            &t.themed.locale};
        screen.show();
        // Typed without clearing: in this mode the field starts empty even though a current number
        // is given, as the comparison of its text at the end confirms.
        QTest::keyClicks(child<QLineEdit>(&screen, PhoneChangeScreen::newPhoneKey), "0661000111");
        QTest::mouseClick(child<QPushButton>(&screen, PhoneChangeScreen::continueKey), Qt::LeftButton);
        QTRY_COMPARE(textOf(&screen, PhoneChangeScreen::errorKey), QStringLiteral("Something went wrong, try again."));
        QTRY_VERIFY(!screen.reverseView());
        QVERIFY(shown(child<QWidget>(&screen, PhoneChangeScreen::newPhoneKey), &screen));
        QCOMPARE(child<QLineEdit>(&screen, PhoneChangeScreen::newPhoneKey)->text(), QStringLiteral("0661000111"));
    }

    // Neither the start answer nor the confirmation names a number, so the typed text is the one
    // source left for the success sentence. "0770 12 34 56 " appears there without its trailing
    // blank.
    void confirmationWithoutUserShowsTheTypedNumber()
    {
        ScreenRig t;
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(phoneChangeScreenCodeAnswer(QString())));
        t.rig.server.on("POST", "/auth/phone/confirm",
                        FakeResponse::json(QJsonObject{{"accessToken", "A9"}, {"refreshToken", "R9"}}));
        t.make(PhoneFlowMode::reassigned, std::nullopt);
        QCOMPARE(textOf(t.w(), PhoneChangeScreen::titleKey), QStringLiteral("Add another number"));
        QCOMPARE(t.field(PhoneChangeScreen::newPhoneKey)->text(), QString());
        t.type(PhoneChangeScreen::newPhoneKey, "0770 12 34 56 ");
        QTest::mouseClick(t.button(PhoneChangeScreen::continueKey), Qt::LeftButton);
        QTRY_VERIFY(t.visible(PhoneChangeScreen::codeKey));
        // The label depends on the mode: the change mode says "Confirm the new number" at the same
        // step.
        QCOMPARE(t.button(PhoneChangeScreen::confirmKey)->text(), QStringLiteral("Confirm my number now"));
        t.type(PhoneChangeScreen::codeKey, "654321");
        QTest::keyClick(t.field(PhoneChangeScreen::codeKey), Qt::Key_Return);
        QTRY_VERIFY(t.visible(PhoneChangeScreen::successKey));
        QCOMPARE(plain(child<BidiText>(t.w(), PhoneChangeScreen::successKey)->text()),
                 QStringLiteral("Your number 0770 12 34 56 is confirmed. Other devices were signed out."));
    }

    // The pause takes the number field away in confirm and reassigned, but not in change. Later
    // belongs to confirm alone, and reassigned has no back button, paused or not.
    void modesWithoutVerification_data()
    {
        QTest::addColumn<PhoneFlowMode>("mode");
        QTest::addColumn<bool>("emergency");
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("topBack");
        QTest::newRow("confirm, verification paused") << PhoneFlowMode::confirm << true << false << true << true;
        QTest::newRow("confirm") << PhoneFlowMode::confirm << false << true << true << true;
        QTest::newRow("reassigned, verification paused")
            << PhoneFlowMode::reassigned << true << false << false << false;
        QTest::newRow("reassigned") << PhoneFlowMode::reassigned << false << true << false << false;
        QTest::newRow("change ignores the pause") << PhoneFlowMode::change << true << true << false << true;
    }
    void modesWithoutVerification()
    {
        QFETCH(PhoneFlowMode, mode);
        QFETCH(bool, emergency);
        QFETCH(bool, field);
        QFETCH(bool, later);
        QFETCH(bool, topBack);
        ScreenRig t;
        auto& screen = t.make(mode, kOwnerPhone, emergency);
        // Done for every row, as is the Later callback that make() passes by default, so a missing
        // button is due to the mode and not to the setup.
        screen.setClosable(true);
        QCOMPARE(t.visible(PhoneChangeScreen::newPhoneKey), field);
        QCOMPARE(t.visible(PhoneChangeScreen::continueKey), field);
        QCOMPARE(t.visible(PhoneChangeScreen::laterKey), later);
        QCOMPARE(t.visible(PhoneChangeScreen::topBackKey), topBack);
        // Worked out from the other columns: a pause brings up the note, except in change mode,
        // where it is ignored.
        QCOMPARE(t.visible(PhoneChangeScreen::emergencyNoteKey), emergency && mode != PhoneFlowMode::change);
        if (t.visible(PhoneChangeScreen::emergencyNoteKey))
            QCOMPARE(textOf(t.w(), PhoneChangeScreen::emergencyNoteKey),
                     QStringLiteral("Verification is paused right now. Keep setting up your account and confirm your "
                                    "number when the service is back."));
        if (later) {
            QCOMPARE(textOf(t.w(), PhoneChangeScreen::laterKey), QStringLiteral("Later"));
            QTest::mouseClick(t.button(PhoneChangeScreen::laterKey), Qt::LeftButton);
            // The callback runs within the click, so the count is read at once; the close request
            // below comes from the event loop and is waited for.
            QCOMPARE(t.laters, 1);
        }
        if (topBack) {
            QSignalSpy closing(&screen, &PhoneChangeScreen::closeRequested);
            QTest::mouseClick(child<QToolButton>(t.w(), PhoneChangeScreen::topBackKey), Qt::LeftButton);
            QTRY_COMPARE(closing.size(), 1);
        }
    }

    // The row names become part of the picture file names, so they have to be unique and fit for a
    // file name.
    void screens_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<VmBrightness>("brightness");
        QTest::addColumn<PhoneFlowMode>("mode");
        QTest::addColumn<bool>("emergency");
        QTest::newRow("change-ar-light") << "ar" << VmBrightness::light << PhoneFlowMode::change << false;
        QTest::newRow("change-fr-dark") << "fr" << VmBrightness::dark << PhoneFlowMode::change << false;
        QTest::newRow("confirm-ar-dark") << "ar" << VmBrightness::dark << PhoneFlowMode::confirm << false;
        QTest::newRow("confirm-paused-fr-light") << "fr" << VmBrightness::light << PhoneFlowMode::confirm << true;
        QTest::newRow("reassigned-ar-light") << "ar" << VmBrightness::light << PhoneFlowMode::reassigned << false;
        QTest::newRow("reassigned-fr-light") << "fr" << VmBrightness::light << PhoneFlowMode::reassigned << false;
    }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        QFETCH(PhoneFlowMode, mode);
        QFETCH(bool, emergency);
        ScreenRig t{code, brightness};
        t.rig.server.on("POST", "/auth/phone/start", FakeResponse::json(phoneChangeScreenCodeAnswer()));
        t.rig.server.on("POST", "/auth/phone/confirm", FakeResponse::json(sessionAnswer("u1", "+213661000111")));
        auto& screen = t.make(mode, kOwnerPhone, emergency);
        screen.setClosable(true);
        // The window has to be on screen before it is saved, or the picture could be taken before
        // the first paint.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(saveScreen(t.w(), QStringLiteral("phone_change_") + tag));
        // The paused row has no number field and ends here with one picture; the other rows go on
        // to the code and success views and save three.
        if (!t.visible(PhoneChangeScreen::newPhoneKey))
            return;
        t.type(PhoneChangeScreen::newPhoneKey, "0661 00 01 11");
        QTest::mouseClick(t.button(PhoneChangeScreen::continueKey), Qt::LeftButton);
        QTRY_VERIFY(t.visible(PhoneChangeScreen::codeKey));
        QVERIFY(saveScreen(t.w(), QStringLiteral("phone_change_code_") + tag));
        t.type(PhoneChangeScreen::codeKey, "123456");
        QTest::mouseClick(t.button(PhoneChangeScreen::confirmKey), Qt::LeftButton);
        QTRY_VERIFY(t.visible(PhoneChangeScreen::successKey));
        QVERIFY(saveScreen(t.w(), QStringLiteral("phone_change_done_") + tag));
    }
};

// Makes the application object and runs the private slots as tests. The .moc file has to be
// included after the class, because a Q_OBJECT class defined in a .cpp file gets its meta-object
// code that way.
QTEST_MAIN(PhoneChangeScreenTest)
#include "phone_change_screen_test.moc"
