/*
 * Drives the reverse-SMS view as a user would, through mouse clicks, clipboard, labels and window
 * width, and compares what is shown with fixed texts. Each test builds a `ViewRig`, which joins a
 * real `ReverseVerifyController` to a fake server, a manual clock and a recording URL launcher,
 * then puts a `ReverseVerifyView` on top. Two things move a test forward: the answer registered
 * for a path, which the next request picks up, and `advanceMs`, which the 10 ms countdown tick
 * notices. Both reach the view through the event loop, so checks after them wait with the `QTRY_`
 * macros, while plain `QCOMPARE` is for what must hold at once.
 */
#include "tests/auth/verify/verify_rig.h"
#include "tests/foundation/qr/qr_reading.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/domain/verify_challenge.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/ui/reverse_qr_view.h"
#include "velmora_auth/ui/verify_note.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Shown texts wrap some parts in invisible direction marks, as the countdown check with U+2066 and
// U+2069 shows. They are stripped here so that a text can be compared with a plain literal.
QString reverseVerifyViewPlain(QString text)
{
    return withoutMarks(text);
}

// A poll answer with the status alone: no `lastMismatch`, so an earlier mismatch note goes away,
// and no session.
QJsonObject reverseVerifyViewStatus(const QString& value)
{
    return QJsonObject{{"status", value}};
}

// Texts of the labels showing in the ended panel. Hidden labels stay in the widget tree and
// `findChildren` returns them too, hence the visibility test; `isVisibleTo(view)` answers relative
// to the view, whether or not its window is on screen. The texts come back unstripped.
QStringList endedTexts(const QWidget* view)
{
    QStringList texts;
    for (const QLabel* label : child<QWidget>(view, ReverseVerifyView::endedKey)->findChildren<QLabel*>()) {
        if (label->isVisibleTo(view))
            texts << label->text();
    }
    return texts;
}

// The notes now showing, with direction marks removed. Callers that compare the whole list also
// check the number of notes and their order in the widget tree.
QStringList visibleNotes(const QWidget* view)
{
    QStringList notes;
    for (const VerifyNote* note : view->findChildren<VerifyNote*>()) {
        if (note->isVisibleTo(view))
            notes << reverseVerifyViewPlain(note->text());
    }
    return notes;
}

// A reverse-SMS view of a verification over the fake platform, with what the verification hands
// on recorded.
struct ViewRig
{
    // Members are destroyed in reverse order, so the rig with its clock, server and client must
    // come before `flow` and `view`, which use them.
    AuthRig rig;
    Themed themed;
    TestRegistry registry;
    // The registry takes the launcher over and this raw pointer only looks at it. The initialiser
    // calls `registry`, which therefore has to be declared above it.
    FakeUrlLauncher* launcher{registry.registerService(std::make_unique<FakeUrlLauncher>())};
    QList<QJsonObject> verified;
    // Counts the announcements themselves, not the clicks: a click raises it only after the event
    // loop has run.
    int cancels{0};
    // Declared before `view`, which is built on a reference to it.
    std::unique_ptr<ReverseVerifyController> flow;
    std::unique_ptr<ReverseVerifyView> view;

    explicit ViewRig(const QString& language = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : themed{language, brightness}
    {
        // The default answer keeps a verification waiting. A test that registers its own answer
        // for this path afterwards replaces it.
        rig.server.on("POST", "/auth/verify/status", FakeResponse::json(reverseVerifyViewStatus("PENDING")));
    }
    ~ViewRig()
    {
        // The view and its verification go first; then the answers still on their way are let in,
        // so no request is left hanging in the client when it is destroyed.
        view.reset();
        // Destroying the controller stops new polls from being sent, so the wait for an idle
        // client below can come to an end.
        flow.reset();
        (void)waitUntilIdle(rig.client);
    }

    // A verification of the challenge, not yet shown.
    ReverseVerifyController& makeFlow(const QJsonObject& answer)
    {
        // The new controller is built before the assignment destroys the previous one, if there is
        // one. A second call thus leaves a view made on the first controller without its
        // verification; `screens` deletes that view beforehand.
        flow = std::make_unique<ReverseVerifyController>(ReverseChallenge::fromJson(answer), rig.api.v2(),
                                                         ReverseVerifyController::RenewRoute::signIn,
                                                         fastTiming(rig.clock));
        // The controller is also the context object, so the connections end with it and the
        // lambdas never outlive the lists and counters they write to through `this`.
        QObject::connect(flow.get(), &ReverseVerifyController::verified, flow.get(),
                         [this](const QJsonObject& session) { verified.append(session); });
        QObject::connect(flow.get(), &ReverseVerifyController::cancelRequested, flow.get(), [this] { ++cancels; });
        return *flow;
    }
    // The default width of 720 lies above the 600 at which `qrCodeOnlyOnWideWindows` sees the QR
    // code appear.
    ReverseVerifyView& make(const QJsonObject& answer, int windowWidth = 720)
    {
        makeFlow(answer);
        view = std::make_unique<ReverseVerifyView>(*flow, &themed.locale);
        view->resize(windowWidth, 900);
        view->show();
        return *view;
    }
    // The expiry is counted from the manual clock at the moment of the call. An answer made after
    // `advanceMs` therefore still has its full `expiresInMs` left.
    QJsonObject answer(const QString& requestId = QStringLiteral("rq-1"), qint64 expiresInMs = 300000,
                       const QString& op = QStringLiteral("DJEZZY"))
    {
        return reverseAnswer(requestId, rig.clock.now(), expiresInMs, op);
    }
    // Null until `make` has run. Tests that call `makeFlow` and build their own view must not use
    // it.
    QWidget* w() const { return view.get(); }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in `_data` supplies the rows for the
// slot of the same name. Each test builds its own rig, so neither clock time nor server answers
// carry over from one row to the next.
class ReverseVerifyViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the fonts are loaded before a view is laid
    // out or drawn.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void showsWhereAndWhatToSendAndCopiesIt()
    {
        ViewRig t;
        QJsonObject answer = t.answer();
        // The second of the two notes expected below, about the unavailable network, belongs to
        // this flag.
        answer.insert("failover", true);
        t.make(answer);

        // The screen shows the national form in groups, 0770 00 01 11, for the received
        // +213770000111. The copy button further down must give the received form instead.
        QCOMPARE(textOf(t.w(), ReverseVerifyView::receiverKey), QStringLiteral("0770 00 01 11"));
        QCOMPARE(textOf(t.w(), ReverseVerifyView::smsBodyKey), QStringLiteral("VLM 4821"));
        QVERIFY(t.w()->findChild<QLabel*>(ReverseVerifyView::receiverKey)->layoutDirection() == Qt::LeftToRight);
        // Collected from the whole view by text, since these labels are not looked up by a key.
        // Hidden ones are left out, so a text found here is one the user can see.
        const QStringList labels = [&] {
            QStringList all;
            for (const QLabel* label : t.w()->findChildren<QLabel*>())
                if (label->isVisibleTo(t.w()))
                    all << label->text();
            return all;
        }();
        QVERIFY(labels.contains(QStringLiteral("Confirm your number by SMS")));
        QVERIFY(labels.contains(QStringLiteral("To number (Djezzy):")));
        QVERIFY(labels.contains(QStringLiteral("Code:")));
        QCOMPARE(
            visibleNotes(t.w()),
            (QStringList{"Send from the registered SIM 0555 12 34 56. On a dual-SIM phone, pick this SIM before "
                         "sending.",
                         "Your number’s network is temporarily unavailable on our side, so send to this number."}));
        QCOMPARE(textOf(t.w(), ReverseVerifyView::sendKey), QStringLiteral("Send the SMS"));

        // The receiver goes to the clipboard exactly as received, in international form.
        auto* copyReceiver = child<QPushButton>(t.w(), ReverseVerifyView::copyReceiverKey);
        // This pointer is used again after the language change at the end, so the view has to keep
        // the button and change only its text.
        auto* copySms = child<QPushButton>(t.w(), ReverseVerifyView::copySmsKey);
        QTest::mouseClick(copyReceiver, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+213770000111"));
        // Read directly after the click, before the 60 ms of `copiedFor` are over. The clock is
        // not advanced in this test, so the return to "Copy" comes with real time.
        QCOMPARE(copyReceiver->text(), QStringLiteral("Copied"));
        // Each button keeps its own "Copied" state; a click on one must not change the other.
        QCOMPARE(copySms->text(), QStringLiteral("Copy"));
        QTRY_COMPARE(copyReceiver->text(), QStringLiteral("Copy"));

        QTest::mouseClick(copySms, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("VLM 4821"));
        QCOMPARE(copySms->text(), QStringLiteral("Copied"));
        QTRY_COMPARE(copySms->text(), QStringLiteral("Copy"));
        QCOMPARE(t.flow->state(), VerifyState::pending);

        // Another language rebuilds the same view in place.
        t.themed.locale.set("fr");
        QCOMPARE(textOf(t.w(), ReverseVerifyView::sendKey), AuthV2Strings::of(u"fr").send());
        QCOMPARE(copySms->text(), AuthV2Strings::of(u"fr").copy());
    }

    void countdownEndsInTheExpiredView()
    {
        ViewRig t;
        t.make(t.answer("rq-1", 125000));
        auto* waiting = child<BidiText>(t.w(), ReverseVerifyView::waitingKey);
        QCOMPARE(reverseVerifyViewPlain(waiting->text()),
                 QStringLiteral("Waiting for your SMS… confirmation is automatic. · Expires in 2:05"));
        // The time sits in a left-to-right isolate (U+2066 to U+2069), which keeps 2:05 in order
        // inside right-to-left text.
        QVERIFY(waiting->text().contains(QStringLiteral("\u20662:05\u2069")));

        // Seconds are rounded up: 125000 - 65500 leaves 59500 ms, shown as 1:00. Another 59499 ms
        // leaves 1 ms, still shown as 0:01, so 0:00 is not reached while the code is valid.
        t.rig.clock.advanceMs(65500);
        QTRY_VERIFY(reverseVerifyViewPlain(waiting->text()).endsWith(QStringLiteral("Expires in 1:00")));
        t.rig.clock.advanceMs(59499);
        QTRY_VERIFY(reverseVerifyViewPlain(waiting->text()).endsWith(QStringLiteral("Expires in 0:01")));

        // Exactly at the deadline, with 0 ms left, the challenge counts as expired. The server
        // still answers PENDING, so it is the clock alone that ends it.
        t.rig.clock.advanceMs(1);
        QTRY_VERIFY(shown(child<QWidget>(t.w(), ReverseVerifyView::endedKey), t.w()));
        QVERIFY(!shown(waiting, t.w()));
        QCOMPARE(endedTexts(t.w()), QStringList{QStringLiteral("The code has expired.")});
        QCOMPARE(textOf(t.w(), ReverseVerifyView::retryKey), QStringLiteral("New code"));
    }

    void mismatchNotesThenVerified()
    {
        ViewRig t;
        auto next =
            std::make_shared<QJsonObject>(QJsonObject{{"status", "PENDING"}, {"lastMismatch", "WRONG_RECEIVER"}});
        // The handler reads `*next` on each poll, so assigning to it changes the following answers
        // without a new registration. It holds a share of the object because `next` is destroyed
        // before `t`, whose destructor still lets polls be answered.
        t.rig.server.on("POST", "/auth/verify/status",
                        [next](const RecordedRequest&) { return FakeResponse::json(*next); });
        t.make(t.answer());

        const QString wrongReceiver =
            QStringLiteral("Your SMS reached another number. Send it to the number shown here.");
        const QString sender = QStringLiteral(
            "Your SMS came from another number. Choose the SIM 0555 12 34 56 in Messages and send again.");
        QTRY_VERIFY(visibleNotes(t.w()).contains(wrongReceiver));
        *next = QJsonObject{{"status", "PENDING"}, {"lastMismatch", "SENDER_MISMATCH"}};
        QTRY_VERIFY(visibleNotes(t.w()).contains(sender));
        // The newest mismatch replaces the one before; the notes do not pile up.
        QVERIFY(!visibleNotes(t.w()).contains(wrongReceiver));
        // A pending answer without a mismatch removes the note.
        *next = reverseVerifyViewStatus("PENDING");
        QTRY_VERIFY(!visibleNotes(t.w()).contains(sender));

        *next = QJsonObject{{"status", "VERIFIED"}, {"session", sessionAnswer("u1", kOwnerPhone)}};
        QTRY_VERIFY(shown(child<QLabel>(t.w(), ReverseVerifyView::verifiedKey), t.w()));
        QCOMPARE(textOf(t.w(), ReverseVerifyView::verifiedKey), QStringLiteral("Confirmed ✓"));
        // The confirmation takes the place of the waiting line, so the countdown is no longer
        // seen.
        QVERIFY(!shown(child<QWidget>(t.w(), ReverseVerifyView::waitingKey), t.w()));
    }

    void refusalsShown_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shownError");
        QTest::newRow("with a text") << "VERIFICATION_NOT_FOUND"
                                     << QStringLiteral("The verification request ended, start again.");
        // A code with no text of its own is shown as it is, so the user still has something to
        // report.
        QTest::newRow("without a text") << "SOMETHING_ODD" << QStringLiteral("SOMETHING_ODD");
    }
    void refusalsShown()
    {
        QFETCH(QString, code);
        QFETCH(QString, shownError);
        ViewRig t;
        t.rig.server.on("POST", "/auth/verify/status", FakeResponse::error(404, code));
        auto& view = t.make(t.answer());
        // The refusal leaves the verification pending, so it appears as a note in the waiting view
        // and not in the ended panel.
        QTRY_VERIFY(visibleNotes(t.w()).contains(shownError));
        QCOMPARE(view.errorText(), std::optional(shownError));
        // The text follows the language.
        t.themed.locale.set("fr");
        // Taken from the string table by code, so the same check serves both rows, with a text and
        // without.
        const QString french = AuthV2Strings::of(u"fr").errorOrCode(code);
        QTRY_VERIFY(visibleNotes(t.w()).contains(reverseVerifyViewPlain(french)));
    }

    void lockedOffersBackOnly()
    {
        ViewRig t;
        t.rig.server.on("POST", "/auth/verify/status", FakeResponse::json(reverseVerifyViewStatus("LOCKED")));
        t.make(t.answer());
        // The lock is learnt from a poll, and the first poll goes out one interval after the
        // start, so the panel has to be waited for.
        QTRY_VERIFY(shown(child<QPushButton>(t.w(), ReverseVerifyView::endedBackKey), t.w()));
        auto* back = child<QPushButton>(t.w(), ReverseVerifyView::endedBackKey);
        QVERIFY(!shown(child<QWidget>(t.w(), ReverseVerifyView::retryKey), t.w()));
        // Alone, Back is the main button.
        QVERIFY(!qobject_cast<VmTextButton*>(back));
        QCOMPARE(textOf(t.w(), ReverseVerifyView::endedBackKey), QStringLiteral("Back"));
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(t.cancels, 1);
    }

    void operatorPickerSwitchesTheShownNumber()
    {
        ViewRig t;
        // Both the operator and the receiver differ from the first challenge, so the number and
        // the QR text below can only come from this answer.
        QJsonObject second = reverseAnswer("rq-2", t.rig.clock.now(), 300000, "OOREDOO", "+213550000222");
        t.rig.server.on("POST", "/auth/verify/switch", FakeResponse::json(second));
        auto& view = t.make(t.answer("rq-1", 300000, "MOBILIS"));

        auto* picker = child<QPushButton>(t.w(), ReverseVerifyView::otherNetworkKey);
        QCOMPARE(picker->text(), QStringLiteral("My network is different?"));
        QTest::mouseClick(picker, Qt::LeftButton);
        QVERIFY(view.isPickerOpen());
        // One button per other operator, in the order Ooredoo, Djezzy.
        QStringList offered;
        // This list gives `offered` its order. MOBILIS is looked for as well, to show that the
        // network of the current challenge is not on offer.
        for (const char* code : {"OOREDOO", "MOBILIS", "DJEZZY"}) {
            auto* b = t.w()->findChild<QPushButton*>(ReverseVerifyView::operatorKeyPrefix + QString::fromLatin1(code));
            if (shown(b, t.w()))
                offered << b->text();
        }
        QCOMPARE(offered, (QStringList{"Ooredoo", "Djezzy"}));

        QTest::mouseClick(child<QPushButton>(t.w(), "reverse-operator-OOREDOO"), Qt::LeftButton);
        // The picker closes with the click itself, before the server has answered; the number
        // changes only once the answer is in.
        QVERIFY(!view.isPickerOpen());
        QTRY_COMPARE(textOf(t.w(), ReverseVerifyView::receiverKey), QStringLiteral("0550 00 02 22"));
        QCOMPARE(t.rig.server.requests("POST", "/auth/verify/switch").first().object().value("operator"),
                 QJsonValue("OOREDOO"));
        // The QR text follows the new challenge too; otherwise a scan would still address the SMS
        // to the old receiver.
        QCOMPARE(child<ReverseQrView>(t.w(), ReverseVerifyView::qrKey)->text(),
                 QStringLiteral("SMSTO:+213550000222:VLM 4821"));
    }

    void operatorSwitchFailureShown_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shownError");
        QTest::newRow("refused") << FakeResponse::error(409, "VERIFICATION_EXPIRED")
                                 << QStringLiteral("The code has expired, request a new one.");
        // A broken connection brings no code from the server. It is reported as NETWORK, which has
        // no text here and so appears as the bare code.
        QTest::newRow("no connection") << FakeResponse::closeMidway() << QStringLiteral("NETWORK");
    }
    void operatorSwitchFailureShown()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shownError);
        ViewRig t;
        t.rig.server.on("POST", "/auth/verify/switch", answer);
        t.make(t.answer());
        QTest::mouseClick(child<QPushButton>(t.w(), ReverseVerifyView::otherNetworkKey), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(t.w(), "reverse-operator-MOBILIS"), Qt::LeftButton);
        QTRY_VERIFY(visibleNotes(t.w()).contains(shownError));
        // A failed switch keeps the old challenge, so its number must stay on screen and usable.
        QCOMPARE(textOf(t.w(), ReverseVerifyView::receiverKey), QStringLiteral("0770 00 01 11"));
    }

    void newCodeAfterExpiry()
    {
        ViewRig t;
        t.make(t.answer("rq-1", 5000));
        t.rig.clock.advanceMs(5000);
        auto* retry = child<QPushButton>(t.w(), ReverseVerifyView::retryKey);
        QTRY_VERIFY(shown(retry, t.w()));

        // While it is asked for the button is off; a refusal shows its text under the title.
        t.rig.server.on("POST", "/auth/verify/start", FakeResponse::error(503, "VERIFICATION_UNAVAILABLE"));
        QTest::mouseClick(retry, Qt::LeftButton);
        // Checked before the event loop runs again, so the answer cannot have arrived yet. The
        // disabled button keeps a second click from asking twice.
        QVERIFY(!retry->isEnabled());
        QTRY_VERIFY(retry->isEnabled());
        // Two texts in this order: the title, then the refusal. The panel stays open and the
        // button is back on, so another try is possible.
        QCOMPARE(endedTexts(t.w()),
                 (QStringList{"The code has expired.", "SMS verification is unavailable right now, try again soon."}));

        // A renewed challenge is waited for again, with the picker closed.
        t.rig.server.on("POST", "/auth/verify/start",
                        FakeResponse::json(reverseAnswer("rq-9", t.rig.clock.now(), 60000, "OOREDOO")));
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(shown(child<QWidget>(t.w(), ReverseVerifyView::waitingKey), t.w()));
        QVERIFY(!shown(child<QWidget>(t.w(), ReverseVerifyView::endedKey), t.w()));
        QVERIFY(!t.view->isPickerOpen());
        // The new challenge was made when the clock stood at 5000 ms and lasts 60000 ms from
        // there, so the countdown starts at a full minute.
        QVERIFY(reverseVerifyViewPlain(child<BidiText>(t.w(), ReverseVerifyView::waitingKey)->text())
                    .endsWith("Expires in 1:00"));
    }

    // The announcement comes from the event loop and not from inside the click, so whoever
    // receives it may delete the view without pulling the button away under its own handler.
    void backCancels()
    {
        ViewRig t;
        t.make(t.answer());
        auto* back = child<QPushButton>(t.w(), ReverseVerifyView::backKey);
        QCOMPARE(back->text(), QStringLiteral("Back"));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(t.cancels, 0); // announced once the click has returned
        QTRY_COMPARE(t.cancels, 1);
        // A view whose verification is gone first stays quiet.
        t.flow.reset();
        QTest::mouseClick(back, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(t.w(), ReverseVerifyView::copySmsKey), Qt::LeftButton);
        QCOMPARE(t.cancels, 1);
    }

    // Accepted are `sms` and `smsto`, and `https` when it names a host. The remaining rows are
    // refused, among them well-formed links of other schemes such as `tel` and `file`.
    void androidLinkSchemes_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("sms") << "sms:+213770000111?body=VLM%204821" << true;
        QTest::newRow("smsto") << "smsto:+213770000111?body=VLM%204821" << true;
        // `QUrl` turns the scheme into lower case when parsing, so this one equals `sms`.
        QTest::newRow("upper-case scheme") << "SMS:+213770000111" << true;
        QTest::newRow("https page") << "https://velmora.example/sms?to=213770000111" << true;
        // Parsed as a path "sms" with an empty host: the right scheme alone is not enough.
        QTest::newRow("https without host") << "https:sms" << false;
        QTest::newRow("plain http") << "http://velmora.example/sms" << false;
        QTest::newRow("android intent") << "intent://send#Intent;scheme=sms;end" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("phone call") << "tel:+213770000111" << false;
        QTest::newRow("no scheme") << "+213770000111" << false;
        QTest::newRow("empty") << "" << false;
    }
    void androidLinkSchemes()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        // The rule is checked twice, here as a function and below through the button, so that the
        // button cannot open a link the function refuses.
        QCOMPARE(ReverseVerifyView::canOpenAndroidLink(link), opened);

        ViewRig t;
        QJsonObject answer = t.answer();
        // `toObject` gives a copy. The changed links have to be put back into the answer, or the
        // challenge would keep its original Android link.
        QJsonObject links = answer.value("links").toObject();
        links.insert("android", link);
        answer.insert("links", links);
        t.make(answer);
        QTest::mouseClick(child<QPushButton>(t.w(), ReverseVerifyView::sendKey), Qt::LeftButton);
        if (opened) {
            // Opened once and unchanged, query included.
            QCOMPARE(t.launcher->launched.size(), 1);
            QCOMPARE(t.launcher->launched.first(), QUrl(link));
        } else {
            QVERIFY(t.launcher->launched.isEmpty());
        }
    }

    void qrCodeOnlyOnWideWindows()
    {
        ViewRig t;
        QWidget window;
        // One pixel below the limit. The layout's margins make the view narrower than the window,
        // yet it is the window's width of 600 that switches the QR code on.
        window.resize(599, 900);
        auto* layout = new QVBoxLayout(&window);
        // The window becomes the owner through the layout. It is declared after `t`, so it
        // destroys the view before the rig and its controller go.
        auto* view = new ReverseVerifyView(t.makeFlow(t.answer()), &t.themed.locale);
        layout->addWidget(view);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* qr = child<ReverseQrView>(view, ReverseVerifyView::qrKey);
        QVERIFY(!shown(qr, view));
        QVERIFY(!shown(child<QLabel>(view, ReverseVerifyView::scanKey), view));

        window.resize(600, 900);
        QTRY_VERIFY(shown(qr, view));
        QVERIFY(shown(child<QLabel>(view, ReverseVerifyView::scanKey), view));
        QCOMPARE(qr->size(), QSize(150, 150));
        QCOMPARE(qr->text(), QStringLiteral("SMSTO:+213770000111:VLM 4821"));
        QCOMPARE(qr->accessibleName(),
                 QStringLiteral("On a computer: scan the code with your phone camera and the SMS opens ready."));

        // Surface colour around, text colour for the modules, quiet zone of two modules.
        const QImage image = qr->grab().toImage();
        const VmColors& colors = t.themed.theme.theme().colors();
        const int n = qr->moduleCount().value();
        // Width of one module in image pixels; the 4 is two quiet modules on each side. With 25
        // modules and a pixel ratio of 1 it is 150 / 29, about 5.17.
        const qreal side = 150.0 / (n + 4) * image.devicePixelRatio();
        // Counts modules from the widget's edge, quiet zone included, so the code itself covers 2
        // to n + 1. The added 0.5 aims at the middle of a module: with a side of 5.17, module 2 is
        // read at pixel 12, clear of blurred edges.
        const auto at = [&](qreal col, qreal row) {
            return image.pixelColor(int((col + 0.5) * side), int((row + 0.5) * side));
        };
        QCOMPARE(at(1, 1), colors.surface);
        QCOMPARE(at(2, 2), colors.text);     // outer corner of the top-left finder pattern
        QCOMPARE(at(3, 3), colors.surface);  // its light ring
        QCOMPARE(at(n + 1, 2), colors.text); // outer corner of the top-right finder pattern
        QCOMPARE(at(2, n + 1), colors.text); // and of the bottom-left one
        // Position n + 2 is the first quiet module past the code, so this and the next line check
        // the right and bottom margins.
        QCOMPARE(at(n + 2, 2), colors.surface);
        QCOMPARE(at(2, n + 2), colors.surface);

        // A phone camera reads the SMS link off the screen.
        const QrReading reading = readQr(qr->grab().toImage(), false);
        QVERIFY(reading.valid);
        QCOMPARE(reading.text, QStringLiteral("SMSTO:+213770000111:VLM 4821"));

        // Drawn again only when a colour changes, not on every repaint tick.
        // A second later the countdown has moved on: the view was rebuilt on its tick.
        const int renders = qr->renderCount();
        auto* waiting = child<BidiText>(view, ReverseVerifyView::waitingKey);
        const QString countdown = waiting->text();
        t.rig.clock.advanceMs(1000);
        QTRY_VERIFY(waiting->text() != countdown);
        // `repaint` paints at once, without waiting for the event loop, so an unchanged count
        // means the finished drawing was used again.
        qr->repaint();
        QCOMPARE(qr->renderCount(), renders);
        // In the dark theme the colours swap roles: the ground takes the theme's text colour,
        // which is the lighter one. Pixel (1, 1) below lies in the quiet zone and shows it.
        t.themed.theme.forceBrightness(VmBrightness::dark);
        qr->repaint();
        QCOMPARE(qr->renderCount(), renders + 1);
        // Still dark on light, so that phone scanners read it in the dark theme too.
        QCOMPARE(qr->grab().toImage().pixelColor(1, 1), VmColors::dark().text);
        QVERIFY(readQr(qr->grab().toImage(), false).valid);
    }

    void manualHelp_data()
    {
        QTest::addColumn<QJsonValue>("manualAfter");
        QTest::addColumn<qint64>("dueAfterMs");
        QTest::newRow("absent gives 120 s") << QJsonValue() << qint64(120000);
        QTest::newRow("zero shows it at once") << QJsonValue(0) << qint64(0);
        QTest::newRow("45 s") << QJsonValue(45) << qint64(45000);
    }
    void manualHelp()
    {
        QFETCH(QJsonValue, manualAfter);
        QFETCH(qint64, dueAfterMs);
        ViewRig t;
        // Ten minutes, so that the longest wait of 120 s does not run into the expiry, which would
        // replace the waiting view.
        QJsonObject answer = t.answer("rq-1", 600000);
        // A default `QJsonValue` is null. The key is then left out altogether, because the row is
        // about a missing value and not an explicit null.
        if (!manualAfter.isUndefined() && !manualAfter.isNull())
            answer.insert("manualAfterSeconds", manualAfter);
        t.make(answer);
        auto* whatsapp = child<QPushButton>(t.w(), ReverseVerifyView::whatsappKey);
        const QString notArrived =
            QStringLiteral("Didn’t arrive? Write a new SMS to the number above with exactly this code.");
        // With a delay of 0 there is no moment before the help is due, so only the later rows
        // check that it is hidden first. For 45 s that means hidden at 44999 ms and shown at
        // 45000.
        if (dueAfterMs > 0) {
            QVERIFY(!shown(whatsapp, t.w()));
            // Not yet due when the view has been rebuilt at that time: its countdown shows it.
            auto* waiting = child<BidiText>(t.w(), ReverseVerifyView::waitingKey);
            const QString countdown = waiting->text();
            t.rig.clock.advanceMs(dueAfterMs - 1);
            QTRY_VERIFY(waiting->text() != countdown);
            QVERIFY(!shown(whatsapp, t.w()));
            t.rig.clock.advanceMs(1);
        }
        QTRY_VERIFY(shown(whatsapp, t.w()));
        QVERIFY(visibleNotes(t.w()).contains(notArrived));
        QCOMPARE(whatsapp->text(), QStringLiteral("Via WhatsApp (soon)"));
        // The button is only announced for later: it shows but is switched off, and the click
        // below must not open anything.
        QVERIFY(!whatsapp->isEnabled());
        QTest::mouseClick(whatsapp, Qt::LeftButton);
        QVERIFY(t.launcher->launched.isEmpty());
    }

    // The shared rows supply the language and the brightness, one picture of each state per row.
    void screens_data() { velmora::test::addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        ViewRig t{code, brightness};
        t.rig.server.on("POST", "/auth/verify/status",
                        FakeResponse::json(QJsonObject{{"status", "PENDING"}, {"lastMismatch", "SENDER"}}));
        QJsonObject answer = t.answer("rq-1", 245000);
        // Brings the manual help up without moving the clock. With the picker opened and a
        // mismatch waited for below, the picture shows the view at its fullest.
        answer.insert("manualAfterSeconds", 0);
        QWidget page;
        page.setAutoFillBackground(true);
        page.resize(720, 1000);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(24, 24, 24, 24);
        auto* view = new ReverseVerifyView(t.makeFlow(answer), &t.themed.locale);
        layout->addWidget(view);
        layout->addStretch(1);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mouseClick(child<QPushButton>(view, ReverseVerifyView::otherNetworkKey), Qt::LeftButton);
        QTRY_VERIFY(t.flow->lastMismatch().has_value());
        // Nothing here sets the page's direction, so it has to follow from the language the rig
        // was built with.
        QCOMPARE(page.layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The receiver number keeps its left-to-right order in Arabic too.
        QCOMPARE(child<QLabel>(view, ReverseVerifyView::receiverKey)->layoutDirection(), Qt::LeftToRight);
        // The row's tag is part of the file name, so rows do not overwrite each other's pictures.
        QVERIFY(saveScreen(&page, QStringLiteral("reverse_verify_") + QString::fromLatin1(QTest::currentDataTag())));

        // Taken out of the page and deleted before `makeFlow` replaces the controller it was built
        // on.
        view->setParent(nullptr);
        delete view;
        // With 0 ms left the challenge is already over when it arrives, so the ended panel comes
        // without advancing the clock.
        auto* ended = new ReverseVerifyView(t.makeFlow(t.answer("rq-2", 0)), &t.themed.locale);
        // Index 0 places it above the stretch, which is still in the layout and keeps the view at
        // the top of the page.
        layout->insertWidget(0, ended);
        QTRY_COMPARE(t.flow->state(), VerifyState::expired);
        QTRY_VERIFY(shown(child<QWidget>(ended, ReverseVerifyView::endedKey), ended));
        QVERIFY(saveScreen(&page,
                           QStringLiteral("reverse_verify_expired_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

// The test class carries `Q_OBJECT` inside a .cpp file, so its generated code has to be included
// below, after the class is complete.
QTEST_MAIN(ReverseVerifyViewTest)
#include "reverse_verify_view_test.moc"
