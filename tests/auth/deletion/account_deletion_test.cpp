/*
 * Drives the account deletion screen as a user would, with clicks and typed digits, while a fake
 * platform answers the HTTP calls. A test sets the server's answers, opens the screen through the
 * rig, ticks the acknowledgement, starts, and checks which widgets show and with what text.
 * Handlers can be replaced while a flow runs, and the next request gets the new answer, which is
 * how a test moves the screen from one step to the next. An answer must therefore be set before
 * the click or poll that needs it. The last tests cover the tile that opens the screen and save
 * pictures per language and brightness.
 */
#include "plugins/url_launcher_service.h"
#include "tests/auth/deletion/deletion_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "tests/support/test_registry.h"
#include "velmora_auth/l10n/deletion_strings.h"
#include "velmora_auth/ui/account_deletion_screen.h"
#include "velmora_auth/ui/account_deletion_tile.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kPhone = kDeletionPhone;

// Stands in for the system's URL opener: it keeps each link in order and reports success, so a
// test can tell a link that was handed over from one the screen held back.
class RecordingLauncher final : public UrlLauncherService
{
public:
    QList<QUrl> launched;
    bool launch(const QUrl& url) override
    {
        launched.append(url);
        return true;
    }
};

// The default link carries the number +213770000111 and the text "DEL 771", its space written as
// %20. Tests of other link schemes pass their own.
QJsonObject reverseChallenge(const QString& androidLink = QStringLiteral("sms:+213770000111?body=DEL%20771"))
{
    return deletionSmsChallenge(androidLink);
}

const QJsonObject& kCodeChallenge = kDeletionCodeChallenge;

// Order of construction matters here. The platform base with its server, client and API is built
// before the members and destroyed after them, and the screen is declared last because it uses the
// locale above it.
struct DeletionRig : DeletionPlatform
{
    ThemedScreen themed;
    TestRegistry registry;
    // Ownership moves into the registry call; this raw pointer is kept only to read the recorded
    // links. The initializer uses the registry, so that member has to be declared first.
    RecordingLauncher* launcher{registry.registerService(std::make_unique<RecordingLauncher>())};
    int signedOut{0};
    std::unique_ptr<AccountDeletionScreen> screen;

    explicit DeletionRig(const QJsonObject& preview = QJsonObject{}, const QString& code = QStringLiteral("en"),
                         VmBrightness brightness = VmBrightness::light)
        : DeletionPlatform{preview}, themed{code, brightness}
    {
    }

    ~DeletionRig()
    {
        // The last status poll lands before the client goes.
        screen.reset();
        // Waits up to 5 seconds. A timeout is ignored on purpose of cleanup and does not fail the
        // test.
        const bool landed = waitUntilIdle(rig.client, 5000);
        Q_UNUSED(landed);
    }

    AccountDeletionScreen& open(std::optional<QString> phone = kPhone)
    {
        // With 10ms standing for one second of the poll interval, an interval of 3 seconds would
        // pass in 30 ms. The screen takes over the controller, so tests reach it through
        // screen->controller().
        screen = std::make_unique<AccountDeletionScreen>(std::make_unique<AccountDeletionController>(api, phone, 10ms),
                                                         signOut(), &themed.locale);
        screen->resize(700, 900);
        screen->show();
        // On a timeout this only warns and still returns the screen, so the caller's own checks
        // run against an unfinished preview.
        if (!QTest::qWaitFor([this] { return !screen->controller().loading(); }, 5000))
            qWarning("the deletion preview did not answer");
        return *screen;
    }
    AccountDeletionScreen::DeletedCallback signOut()
    {
        // The lambda is not a coroutine itself; it calls a static one. The pointer is copied into
        // the coroutine's frame, so the task does not depend on the lambda object staying alive.
        // The counter belongs to the rig, which must outlive the callback.
        return [this]() -> QCoro::Task<> { return countSignOut(&signedOut); };
    }
    // The co_return is what makes this a coroutine. A QCoro task starts running when called, so
    // the count rises even before anyone awaits it.
    static QCoro::Task<> countSignOut(int* counter)
    {
        ++*counter;
        co_return;
    }

    // Looks the widget up anew in the current screen, so open() must come first. Callers use the
    // result without a check, hence the key has to belong to the step now on display.
    template <class W = QPushButton> W* w(const char* key) const
    {
        return find<W>(screen.get(), QString::fromLatin1(key));
    }
    bool shows(const char* key) const { return visibleIn(screen.get(), QString::fromLatin1(key)); }
    QString bidiText(const char* key) const { return w<BidiText>(key)->text(); }
    // Toggles the box, so a second call takes the acknowledgement back.
    void tick() const { w<QCheckBox>(AccountDeletionScreen::ackKey)->click(); }
    // Sends a real press and release, which a disabled button ignores, unlike a direct call of its
    // handler.
    void click(const char* key) const { QTest::mouseClick(w(key), Qt::LeftButton); }
};

} // namespace

// Each test function builds its own rig, so server answers and recorded links do not carry over;
// only the fonts are shared.
class AccountDeletionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // Without points at stake: tick, verify by a typed code of six digits, deleted, Done signs out.
    void codeFlowWithoutLoss()
    {
        DeletionRig t;
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(kCodeChallenge));
        t.rig.server.on("POST", "/me/deletion/confirm", FakeResponse::json(QJsonObject{{"status", "DELETED"}}));
        AccountDeletionScreen& screen = t.open();
        QVERIFY(!t.shows(AccountDeletionScreen::forfeitKey));
        QCOMPARE(t.bidiText(AccountDeletionScreen::ackTextKey), QStringLiteral("I understand deletion is permanent."));
        QVERIFY(!t.w(AccountDeletionScreen::startKey)->isEnabled());
        t.tick();
        QVERIFY(t.w(AccountDeletionScreen::startKey)->isEnabled());
        t.click(AccountDeletionScreen::startKey);
        QTRY_VERIFY(t.shows(AccountDeletionScreen::codeKey));
        // U+2066 and U+2069 isolate the number as left-to-right text, which keeps its digit groups
        // in order inside a right-to-left sentence.
        QCOMPARE(t.bidiText(AccountDeletionScreen::codeSentKey),
                 QStringLiteral("Code sent to \u20660555 12 34 56\u2069."));

        auto* field = t.w<QLineEdit>(AccountDeletionScreen::codeKey);
        QCOMPARE(field->maxLength(), 6);
        QTest::keyClicks(field, QStringLiteral("12345"));
        QVERIFY(!t.w(AccountDeletionScreen::confirmKey)->isEnabled());
        // Five digits and a space make six characters at most, so a check of length alone would
        // enable the button here.
        QTest::keyClicks(field, QStringLiteral(" "));
        QVERIFY(!t.w(AccountDeletionScreen::confirmKey)->isEnabled());
        // The field holds six characters at most, so leftovers would cut the new code short.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("123456"));
        QVERIFY(t.w(AccountDeletionScreen::confirmKey)->isEnabled());
        t.click(AccountDeletionScreen::confirmKey);
        QTRY_VERIFY(t.shows(AccountDeletionScreen::deletedKey));
        QCOMPARE(t.requests("confirm").constLast().object().value("code"), QJsonValue("123456"));
        // After the deletion there is nothing to go back to; Done is the way out, and it runs the
        // sign-out callback.
        QVERIFY(!visibleIn(&screen, TitledPage::backKey));
        t.click(AccountDeletionScreen::doneKey);
        QTRY_COMPARE(t.signedOut, 1);
    }

    // A loss of less than one point is still shown and must be ticked; the SMS step, the server's
    // last question and a refusal of its answer as the user sees them.
    void smsFlowWithAcknowledgedLoss()
    {
        // 100 minor units make one point, so 250 is shown as 2,50. The whole-point field is 0 and
        // would hide the loss if the screen relied on it.
        DeletionRig t{QJsonObject{{"forfeitPoints", 0}, {"forfeitPointsMinor", 250}}};
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(reverseChallenge()));
        AccountDeletionScreen& screen = t.open();
        QVERIFY(t.shows(AccountDeletionScreen::forfeitKey));
        QCOMPARE(t.bidiText(AccountDeletionScreen::ackTextKey),
                 QStringLiteral("I understand deletion is permanent and that I lose \u20662,50\u2069 points."));
        QVERIFY(!t.w(AccountDeletionScreen::startKey)->isEnabled());
        t.tick();
        QCOMPARE(screen.controller().acceptedLossMinor(), std::optional<qint64>(250));
        t.click(AccountDeletionScreen::startKey);
        QTRY_VERIFY(t.shows(AccountDeletionScreen::smsCodeKey));
        QCOMPARE(
            t.bidiText(AccountDeletionScreen::smsTextKey),
            QStringLiteral("Send the message \u2066DEL 771\u2069 from your number to \u20660770 00 01 11\u2069. As "
                           "soon as it arrives, the account is deleted."));

        t.click(AccountDeletionScreen::openSmsKey);
        QCOMPARE(t.launcher->launched, (QList<QUrl>{QUrl("sms:+213770000111?body=DEL%20771")}));

        // Polling is already running, so the next poll picks this answer up without a click. The
        // question sits inside "result", under an outer status that only tells the SMS was
        // verified.
        t.rig.server.on(
            "POST", "/me/deletion/status",
            FakeResponse::json(QJsonObject{
                {"status", "VERIFIED"},
                {"result", QJsonObject{{"status", "CONFIRM_POINTS_LOSS"}, {"points", 3}, {"ticket", "tk-5"}}}}));
        QTRY_VERIFY(t.shows(AccountDeletionScreen::lossTitleKey));
        // The figure comes from the server's question, 3, and not from the 2,50 of the preview.
        QCOMPARE(t.bidiText(AccountDeletionScreen::lossTitleKey), QStringLiteral("You will lose \u20663\u2069 points"));

        t.rig.server.on("POST", "/me/deletion/finalize", FakeResponse::error(400, "TICKET_INVALID"));
        t.click(AccountDeletionScreen::lossConfirmKey);
        QTRY_VERIFY(t.shows(AccountDeletionScreen::errorKey));
        QCOMPARE(textIn(&screen, AccountDeletionScreen::errorKey), QStringLiteral("The request expired, start again."));
        QVERIFY(t.shows(AccountDeletionScreen::startKey));
        // The tick stays, so the next start is one click away.
        QVERIFY(t.w<QCheckBox>(AccountDeletionScreen::ackKey)->isChecked());
        QVERIFY(t.w(AccountDeletionScreen::startKey)->isEnabled());
    }

    // Each row is a link sent by the server and whether the button may pass it on. The two web
    // rows differ only in scheme: https opens, http does not.
    void androidLinkOnlyForSmsAndHttps_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("sms") << "sms:+213770000111" << true;
        QTest::newRow("smsto") << "smsto:+213770000111" << true;
        QTest::newRow("https") << "https://velmora.dz/sms" << true;
        QTest::newRow("http") << "http://velmora.dz/sms" << false;
        QTest::newRow("intent") << "intent://send#Intent;end" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    void androidLinkOnlyForSmsAndHttps()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        DeletionRig t;
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(reverseChallenge(link)));
        t.open();
        t.tick();
        t.click(AccountDeletionScreen::startKey);
        QTRY_VERIFY(t.shows(AccountDeletionScreen::openSmsKey));
        t.click(AccountDeletionScreen::openSmsKey);
        // The count is read without waiting, so a permitted link has to reach the launcher while
        // the click is being handled.
        QCOMPARE(t.launcher->launched.size(), opened ? 1 : 0);
    }

    // Outcomes and refusals that lead back to the preview.
    void backToThePreview()
    {
        DeletionRig t;
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::error(429, "OTP_TOO_SOON"));
        AccountDeletionScreen& screen = t.open();
        t.tick();
        t.click(AccountDeletionScreen::startKey);
        QTRY_VERIFY(t.shows(AccountDeletionScreen::errorKey));
        QCOMPARE(textIn(&screen, AccountDeletionScreen::errorKey),
                 QStringLiteral("A code was just sent to your number. Wait a minute and try again."));

        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(reverseChallenge()));
        t.rig.server.on("POST", "/me/deletion/status", FakeResponse::json(QJsonObject{{"status", "LOCKED"}}));
        // No new tick before this start: the box is still ticked after the refusal, and another
        // click would clear it.
        t.click(AccountDeletionScreen::startKey);
        QTRY_VERIFY(t.shows(AccountDeletionScreen::expiredKey));
        QVERIFY(!t.shows(AccountDeletionScreen::errorKey));

        // The start answer set above stays in force, so this run passes through the SMS step again
        // and only the poll's outcome differs.
        t.rig.server.on("POST", "/me/deletion/status",
                        FakeResponse::json(QJsonObject{{"status", "BLOCKED"},
                                                       {"blockers", QJsonArray{QJsonObject{{"code", "ACTIVE_ORDERS"}},
                                                                               QJsonObject{{"code", "NEW"}}}}}));
        t.click(AccountDeletionScreen::startKey);
        QTRY_VERIFY(t.shows(AccountDeletionScreen::blockedKey));
        QStringList shownBlockers;
        for (const QLabel* label : t.w<QWidget>(AccountDeletionScreen::blockedKey)->findChildren<QLabel*>())
            shownBlockers << label->text();
        const DeletionStrings texts = DeletionStrings::of(u"en");
        // Compares order as well as text: the title first, then one bullet per blocker as the
        // server listed them. Taking the wording from the string table keeps this check
        // independent of rephrasing.
        QCOMPARE(shownBlockers, (QStringList{texts.blockedTitle(), "• " + texts.blocker("ACTIVE_ORDERS"),
                                             "• " + texts.blocker("NEW")}));
        QVERIFY(!t.shows(AccountDeletionScreen::startKey));
        QVERIFY(t.shows(AccountDeletionScreen::againKey));
    }

    // With no phone to verify, the preview's confirmWith decides which of the two alternatives
    // appears, and the start button is absent in both.
    void withoutPhone_data()
    {
        QTest::addColumn<QString>("confirmWith");
        QTest::addColumn<bool>("google");
        QTest::newRow("google") << "GOOGLE" << true;
        QTest::newRow("support") << "SUPPORT" << false;
    }
    void withoutPhone()
    {
        QFETCH(QString, confirmWith);
        QFETCH(bool, google);
        DeletionRig t{QJsonObject{{"confirmWith", confirmWith}}};
        t.open(std::nullopt);
        QCOMPARE(t.shows(AccountDeletionScreen::googleKey), google);
        QCOMPARE(t.shows(AccountDeletionScreen::noPhoneKey), !google);
        QVERIFY(!t.shows(AccountDeletionScreen::startKey));
    }

    void tileOpensTheScreen()
    {
        DeletionRig t{QJsonObject{}, QStringLiteral("fr")};
        auto* base = new QWidget;
        // The tile takes a factory that builds a controller for a phone. The poll scale is left at
        // its default, since no deletion is started here.
        const auto makeFlow = [&t](std::optional<QString> phone) {
            return std::make_unique<AccountDeletionController>(t.api, std::move(phone));
        };
        auto* tile = new AccountDeletionTile(makeFlow, kPhone, t.signOut(), &t.themed.locale, base);
        // Declared after the rig, so it is destroyed first, before the rig waits for the client to
        // become idle.
        Navigator navigator(base);
        navigator.resize(600, 800);
        navigator.show();
        QCOMPARE(tile->title(), QStringLiteral("Supprimer mon compte"));
        QTest::mouseClick(tile, Qt::LeftButton);
        // The base page does not count, so one opened screen gives a depth of 1.
        QTRY_COMPARE(navigator.depth(), 1);
        auto* screen = qobject_cast<AccountDeletionScreen*>(navigator.top());
        QVERIFY(screen);
        QCOMPARE(screen->title(), QStringLiteral("Supprimer votre compte"));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // 125000 minor units are the same 1250 points, so both fields agree, and the cancelled
        // application adds to what the preview has to lay out.
        DeletionRig t{
            QJsonObject{{"forfeitPoints", 1250}, {"forfeitPointsMinor", 125000}, {"cancelledApplications", 1}}, code,
            brightness};
        t.rig.server.on("POST", "/me/deletion/start", FakeResponse::json(reverseChallenge()));
        AccountDeletionScreen& screen = t.open();
        t.tick();
        QCOMPARE(screen.layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The row's tag goes into the name so that each language and brightness gets its own
        // picture.
        QVERIFY(saveScreen(&screen, QStringLiteral("deletion_preview_") + tag));
        t.click(AccountDeletionScreen::startKey);
        QTRY_VERIFY(t.shows(AccountDeletionScreen::smsCodeKey));
        QVERIFY(saveScreen(&screen, QStringLiteral("deletion_sms_") + tag));
    }
};

// The screen needs a widget application, which this macro sets up. The test class is declared in a
// .cpp, so its moc output must be included below it.
QTEST_MAIN(AccountDeletionTest)
#include "account_deletion_test.moc"
