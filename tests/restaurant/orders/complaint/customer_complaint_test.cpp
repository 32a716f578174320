/*
 * Follows a customer complaint from its rules to its window: whether an order can still be
 * reported, how a reason and note become the text sent, how the platform's answer comes back, and
 * what the dialog shows at each stage. The rule tests call plain functions with a fixed time. The
 * others build a ComplaintRig, whose fake server answers the POST made by the submit from
 * complaintSubmitFor(), called directly or through the dialog. Answers must be set or held before
 * the report is sent, and the results are polled for, because they arrive through the event loop.
 */
#include "tests/support/async_test.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "tests/support/text_table_check.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/data/prefs_alert_memory.h"
#include "velmora_restaurant/orders/domain/customer_complaint.h"
#include "velmora_restaurant/orders/l10n/complaint_strings.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/state/customer_complaint_submit.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/customer_complaint_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Answers are registered under the pattern with {id}, while sent requests are looked up under the
// concrete path in kLogPath. Its "ord-77" must match the order id given to complaintSubmitFor(),
// or the lookup finds no request.
const QString kPath = QStringLiteral("/orders/{id}/customer-complaint");
const QString kLogPath = QStringLiteral("/orders/ord-77/customer-complaint");
// Fixed and in UTC, so the 48-hour limit is measured to the second whatever the machine's clock or
// time zone.
const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);

// Bounds each request to two seconds and leaves no delays for repeating a read, so a test of a
// failure is not held up by waiting.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {};
    return timing;
}

// The orders controller of one restaurant over the fake platform, and the dialog's submit for one
// delivered order.
struct ComplaintRig
{
    // Members are built from top to bottom and several keep to the ones above: the APIs take
    // rig.client, memory takes preferences and clock, and orders takes api, reads and tracker.
    // Destruction runs the other way, so the dialog, declared last, goes before the controller and
    // client its submit works through. Keep this order when adding a member.
    ThemedScreen themed;
    PlatformRig rig{fastTiming()};
    OrdersApi api{rig.client};
    BoardReadApis reads{rig.client};
    MemoryPreferences preferences;
    ManualClock clock{kNow};
    PrefsAlertMemory memory{preferences, clock};
    NewOrderTracker tracker{memory};
    OrdersController orders{api, reads.reads(), QStringLiteral("r1"), tracker};
    std::unique_ptr<CustomerComplaintDialog> dialog;

    // Signs in first, then sets an empty 204 as the default success. A test wanting another
    // outcome registers its own answer for the same path, or holds the requests, after building
    // the rig.
    explicit ComplaintRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}
    {
        rig.signIn();
        rig.server.on("POST", kPath, FakeResponse::empty(204));
    }

    // Builds a new dialog for ord-77 and destroys the one before it, if there was one. The heading
    // is passed as a function of the language code, so its text can follow the dialog's language.
    // The returned reference is good until the next open() or dialog.reset().
    CustomerComplaintDialog& open()
    {
        dialog = std::make_unique<CustomerComplaintDialog>(
            complaintSubmitFor(&orders, QStringLiteral("ord-77")),
            [](const QString& code) {
                return orderHeading(AppL10n::of(code), QStringLiteral("77"), QStringLiteral("Karim B."), 180000);
            },
            &themed.locale);
        dialog->show();
        return *dialog;
    }
    // Searches inside the current dialog, so open() has to come first; before it, the search would
    // start from a null pointer.
    template <class W = QWidget> W* w(const char* key) const { return find<W>(dialog.get(), QString::fromLatin1(key)); }
    // Radio buttons are keyed by the dialog's prefix followed by the reason's name, so "other" is
    // looked up as reasonKeyPrefix + "other".
    QRadioButton* reason(const char* name) const
    {
        return find<QRadioButton>(dialog.get(), QString::fromLatin1(CustomerComplaintDialog::reasonKeyPrefix) + name);
    }
    QPushButton* send() const { return w<QPushButton>(CustomerComplaintDialog::sendKey); }
};

} // namespace

// Tests that need the platform make their ComplaintRig as a local variable, so registered answers
// and logged requests do not carry over from one test or data row to the next.
class CustomerComplaintTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, so the widgets and saved pictures are laid out with the
    // application's fonts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void textTableIsComplete() { test::verifyTextTable(ComplaintStrings::table()); }

    // The limit itself is outside the window: 48 * 3600 - 60 = 172740 seconds ago is open, 172800
    // seconds ago is closed. A completion time ahead of now counts as open, which tolerates a
    // clock running behind, while an order with no completion time cannot be reported.
    void window_data()
    {
        QTest::addColumn<std::optional<QDateTime>>("completedAt");
        QTest::addColumn<bool>("open");
        QTest::newRow("47 h 59 min") << std::optional(kNow.addSecs(-(48 * 3600 - 60))) << true;
        QTest::newRow("exactly 48 h") << std::optional(kNow.addSecs(-48 * 3600)) << false;
        QTest::newRow("a week") << std::optional(kNow.addDays(-7)) << false;
        QTest::newRow("in the future") << std::optional(kNow.addSecs(600)) << true;
        QTest::newRow("no completion") << std::optional<QDateTime>() << false;
    }
    void window()
    {
        QFETCH(std::optional<QDateTime>, completedAt);
        QFETCH(bool, open);
        QCOMPARE(canComplainAbout(completedAt, kNow), open);
    }

    // With "other" the note is trimmed before it is measured, and must then have 3 to 280
    // characters. "   ab  " has seven characters but trims to two, so there is no text to send.
    // The limit covers the note alone: 280 characters pass although "OTHER: " makes the result 287
    // long. Every other reason tried here yields its bare code, whatever the note holds.
    void reasonText_data()
    {
        QTest::addColumn<ComplaintReason>("reason");
        QTest::addColumn<QString>("note");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("code only") << ComplaintReason::refusedPayment << "ignored note"
                                   << std::optional<QString>("REFUSED_PAYMENT");
        QTest::newRow("fake order") << ComplaintReason::fakeOrder << "" << std::optional<QString>("FAKE_ORDER");
        QTest::newRow("two characters") << ComplaintReason::other << "ab" << std::optional<QString>();
        QTest::newRow("two inside blanks") << ComplaintReason::other << "   ab  " << std::optional<QString>();
        QTest::newRow("three, trimmed") << ComplaintReason::other << "  abc \n" << std::optional<QString>("OTHER: abc");
        QTest::newRow("280") << ComplaintReason::other << QString(280, u'x')
                             << std::optional<QString>("OTHER: " + QString(280, u'x'));
        QTest::newRow("281") << ComplaintReason::other << QString(281, u'x') << std::optional<QString>();
    }
    void reasonText()
    {
        QFETCH(ComplaintReason, reason);
        QFETCH(QString, note);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(complaintReasonText(reason, note), expected);
    }

    // The submit hands the platform's refusal on as a sign-in failure with its status and code.
    void submitTurnsApiFailures()
    {
        ComplaintRig t;
        t.rig.server.on("POST", kPath, FakeResponse::error(409, "COMPLAINT_WINDOW_CLOSED"));
        // Called without a dialog, so the error is seen as the submit delivers it, before it is
        // turned into a message.
        ComplaintSubmit submit = complaintSubmitFor(&t.orders, QStringLiteral("ord-77"));
        auto refused = start(submit(QStringLiteral("ABUSIVE")));
        VM_AWAIT(refused);
        const auto error = refused->errorAs<AuthV2Exception>();
        QVERIFY(error);
        QCOMPARE(error->status(), 409);
        QCOMPARE(error->code(), QStringLiteral("COMPLAINT_WINDOW_CLOSED"));
        QVERIFY(!error->isNetwork());

        // The same submit object is used again, now with the connection cut during the answer.
        // That must be told apart from a refusal, through isNetwork().
        t.rig.server.on("POST", kPath, FakeResponse::closeMidway());
        auto lost = start(submit(QStringLiteral("ABUSIVE")));
        VM_AWAIT(lost);
        QVERIFY(lost->errorAs<AuthV2Exception>());
        QVERIFY(lost->errorAs<AuthV2Exception>()->isNetwork());
    }

    void otherNeedsANoteAndKeepsIt()
    {
        ComplaintRig t;
        CustomerComplaintDialog& dialog = t.open();
        // Nothing is chosen when the dialog opens, so there is no reason to send yet.
        QVERIFY(!t.send()->isEnabled());
        QVERIFY(!visibleIn(&dialog, CustomerComplaintDialog::noteKey));

        t.reason("other")->click();
        QVERIFY(visibleIn(&dialog, CustomerComplaintDialog::noteKey));
        auto* note = t.w<QPlainTextEdit>(CustomerComplaintDialog::noteKey);
        // Four characters typed, but two once trimmed, so sending stays off. The "c" that follows
        // makes " ab c", which trims to the four characters "ab c" and is long enough.
        QTest::keyClicks(note, QStringLiteral(" ab "));
        QVERIFY(!t.send()->isEnabled());
        QTest::keyClicks(note, QStringLiteral("c"));
        QVERIFY(t.send()->isEnabled());

        // Another reason hides the note and sends its code alone; the note shows again with "other".
        t.reason("refusedPayment")->click();
        QVERIFY(!visibleIn(&dialog, CustomerComplaintDialog::noteKey));
        t.reason("other")->click();
        QCOMPARE(note->toPlainText(), QStringLiteral(" ab c"));
        t.reason("refusedPayment")->click();
        QTest::mouseClick(t.send(), Qt::LeftButton);
        QTRY_VERIFY(dialog.isSent());
        // The request is read after isSent() turns true, so it is already in the log. Comparing
        // the whole object also shows that the hidden note was not slipped into another field.
        const QJsonObject body = t.rig.server.requests("POST", kLogPath).constLast().object();
        QCOMPARE(body, (QJsonObject{{"by", "RESTAURANT"}, {"reason", "REFUSED_PAYMENT"}}));
        QVERIFY(visibleIn(&dialog, CustomerComplaintDialog::sentKey));
        QCOMPARE(textIn(&dialog, CustomerComplaintDialog::sentKey), QStringLiteral("Report recorded."));
        QVERIFY(!visibleIn(&dialog, CustomerComplaintDialog::sendKey));
        QTest::mouseClick(t.w<QPushButton>(CustomerComplaintDialog::okKey), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // One code, COMPLAINT_WINDOW_CLOSED, has its own message, since trying again cannot help
    // there. Another code and a lost connection share the general text that invites a new attempt.
    void refusalsKeepTheDialogOpen_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("window closed") << FakeResponse::error(409, "COMPLAINT_WINDOW_CLOSED")
                                       << "The reporting window has closed (48 hours after the order was completed).";
        QTest::newRow("other code") << FakeResponse::error(400, "VALIDATION")
                                    << "Could not send the report. Try again.";
        QTest::newRow("no connection") << FakeResponse::closeMidway() << "Could not send the report. Try again.";
    }
    void refusalsKeepTheDialogOpen()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        ComplaintRig t;
        // Holding the request keeps the dialog in its sending state for as long as the checks
        // below need; an immediate answer could end it first.
        t.rig.server.holdAll("POST", kPath);
        CustomerComplaintDialog& dialog = t.open();
        t.reason("other")->click();
        QTest::keyClicks(t.w<QPlainTextEdit>(CustomerComplaintDialog::noteKey), QStringLiteral("Insulted the driver"));
        QTest::mouseClick(t.send(), Qt::LeftButton);
        // Checked straight after the click with no waiting: the dialog has to turn busy within the
        // click itself, so that a second click cannot send the report twice.
        QVERIFY(dialog.isBusy());
        QVERIFY(!t.w<QPushButton>(CustomerComplaintDialog::cancelKey)->isEnabled());
        QVERIFY(!t.send()->isEnabled());
        QTRY_COMPARE(t.rig.server.pending().size(), 1);
        QCOMPARE(t.rig.server.pending().at(0)->request().object().value("reason").toString(),
                 QStringLiteral("OTHER: Insulted the driver"));
        t.rig.server.pending().at(0)->respond(answer);
        QTRY_VERIFY(!dialog.isBusy());
        QCOMPARE(textIn(&dialog, CustomerComplaintDialog::errorKey), text);
        QVERIFY(visibleIn(&dialog, CustomerComplaintDialog::errorKey));
        QVERIFY(!dialog.isSent());
        // The choice and both buttons come back after a refusal, so the user can send again
        // without filling in the form anew.
        QVERIFY(t.reason("other")->isChecked());
        QVERIFY(t.send()->isEnabled());
        QVERIFY(t.w<QPushButton>(CustomerComplaintDialog::cancelKey)->isEnabled());
    }

    // The dialog going away while the report is on its way: the submission finishes quietly.
    void closedWhileSending()
    {
        ComplaintRig t;
        t.rig.server.holdAll("POST", kPath);
        t.open();
        t.reason("abusive")->click();
        QTest::mouseClick(t.send(), Qt::LeftButton);
        QTRY_COMPARE(t.rig.server.pending().size(), 1);
        // The dialog must go while the request is still held. Answering first would test an
        // ordinary success instead.
        t.dialog.reset();
        t.rig.server.pending().at(0)->respond(FakeResponse::empty(204));
        // Checks that the answer landing after the dialog is gone breaks nothing, once handled.
        QVERIFY(waitUntilIdle(t.rig.client));
    }

    void buttonOpensTheDialog()
    {
        ComplaintRig t{QStringLiteral("fr")};
        // The heading function returns the code it was given, so "fr #77" in the title below
        // proves which language the dialog asked for.
        CustomerComplaintButton button(
            complaintSubmitFor(&t.orders, QStringLiteral("ord-77")),
            [](const QString& code) { return code + QStringLiteral(" #77"); }, &t.themed.locale);
        button.show();
        QCOMPARE(button.text(), QStringLiteral("Signaler le client"));
        QTest::mouseClick(&button, Qt::LeftButton);
        CustomerComplaintDialog* dialog = nullptr;
        // The assignment sits inside the polled condition, so the lookup is repeated until the
        // dialog appears and the pointer is then kept. The extra parentheses mark the assignment
        // as intended.
        QTRY_VERIFY((dialog = openDialog<CustomerComplaintDialog>()));
        // The title names the order, in the dialog's language.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Signaler le client — fr #77"));
        QTest::mouseClick(find<QPushButton>(dialog, CustomerComplaintDialog::cancelKey), Qt::LeftButton);
        QTRY_VERIFY(!openDialog<CustomerComplaintDialog>());
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        ComplaintRig t{code, brightness};
        // A refusal is pictured because it shows the most at once: the chosen reason, the note and
        // the error line.
        t.rig.server.on("POST", kPath, FakeResponse::error(409, "COMPLAINT_WINDOW_CLOSED"));
        CustomerComplaintDialog& dialog = t.open();
        t.reason("other")->click();
        t.w<QPlainTextEdit>(CustomerComplaintDialog::noteKey)->setPlainText(QStringLiteral("Commande jamais payée"));
        QTest::mouseClick(t.send(), Qt::LeftButton);
        QTRY_VERIFY(visibleIn(&dialog, CustomerComplaintDialog::errorKey));
        // The error line appears after the window got its first size, so the window is fitted
        // again before the picture is taken.
        dialog.adjustSize();
        QVERIFY(saveScreen(&dialog, QStringLiteral("complaint_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

// Supplies main(), with the application object widgets need. The .moc include has to follow
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(CustomerComplaintTest)
#include "customer_complaint_test.moc"
