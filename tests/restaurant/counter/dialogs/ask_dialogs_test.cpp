/*
 * Drives the counter's question dialogs (manager PIN, discount, reason, hold label) as a user
 * would and checks what the asking tasks give back. A typical test starts an ask task, fetches its
 * dialog from the rig, types and clicks by widget name, then awaits the outcome: a filled optional
 * is an answer, an empty one means the dialog was left. The approval tests put a scripted request
 * behind the PIN dialog, and the shared Requests record shows how often it was sent and with which
 * PIN. The last test saves pictures of two dialogs for the rows of language and brightness.
 */
#include "tests/restaurant/counter/dialogs/dialog_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/counter/domain/discount_input.h"
#include "velmora_restaurant/counter/state/with_approval.h"
#include "velmora_restaurant/counter/ui/discount_dialog.h"
#include "velmora_restaurant/counter/ui/hold_label_dialog.h"
#include "velmora_restaurant/counter/ui/manager_pin_dialog.h"
#include "velmora_restaurant/counter/ui/reason_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <qcoro/qcorotimer.h>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The requests a test action received and the failures it answers with, one per attempt; the
// attempt after the last failure succeeds with 42.
struct Requests
{
    // One entry per attempt, in order; nullopt marks an attempt sent without a PIN. Its size
    // therefore doubles as the number of requests sent.
    QList<std::optional<QString>> pins;
    // Read by attempt index, so an empty list lets the first attempt succeed.
    QList<ActionFailKind> failures;
};

// One counter request: it waits like a request does, then fails or succeeds as told.
QCoro::Task<int> request(std::shared_ptr<Requests> requests, std::optional<QString> pin)
{
    // Suspends before anything is recorded, so the caller gets control back while the request is
    // still under way. screenGoneDuringTheRequest needs this gap.
    co_await QCoro::sleepFor(1ms);
    // Taken before the append, so the first attempt has index 0. With two failures listed,
    // attempts 0 and 1 throw and attempt 2 returns 42.
    const qsizetype attempt = requests->pins.size();
    requests->pins.append(pin);
    if (attempt < requests->failures.size())
        throw ActionFailure(requests->failures.at(attempt), QStringLiteral("CODE"));
    co_return 42;
}

// Wraps the scripted request in the shape withApproval retries: a callable that takes the PIN, if
// there is one, and starts a new attempt.
std::function<QCoro::Task<int>(std::optional<QString>)> action(std::shared_ptr<Requests> requests)
{
    // This lambda is a plain function, not a coroutine: request() holds its own copy of the shared
    // pointer, so a suspended attempt does not lean on the lambda's capture.
    return [requests](std::optional<QString> pin) { return request(requests, std::move(pin)); };
}

// The PIN question as the counter's screens ask it: the PIN dialog over `screen`.
QCoro::Task<PosAttempt<int>> approvedOver(QWidget* screen, std::shared_ptr<Requests> requests)
{
    // wrongPin comes from the approval loop and makes the new dialog say that the last PIN was
    // refused.
    const ManagerPinQuestion askPin = [screen](bool wrongPin) {
        return askManagerPin(screen, QStringLiteral("en"), wrongPin);
    };
    // The same `screen` is the dialog's parent and the widget handed to withApproval, so the
    // approval can end when that screen is gone.
    return withApproval<int>(screen, askPin, action(std::move(requests)));
}

} // namespace

// Each test builds its own DialogRig, so no window or dialog is shared between tests; the notice
// is static and is reset in init().
class AskDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so a notice told in one test
    // cannot upset the checks of lastText() in another.
    void init() { Notice::resetTestHooks(); }

    // The platform asks for approval, then refuses the first PIN; each time a fresh PIN dialog
    // asks, the second one saying the PIN was wrong, and the request goes again with the PIN.
    void approvalLoop()
    {
        DialogRig rig;
        QVERIFY(rig.exposed);
        auto requests = std::make_shared<Requests>();
        // Attempt 0 asks for approval, attempt 1 refuses the PIN, attempt 2 succeeds: two dialogs
        // and three requests.
        requests->failures = {ActionFailKind::needsApproval, ActionFailKind::wrongPin};
        auto outcome = start(approvedOver(&rig.window, requests));

        // Waits, because the dialog opens only after the request's sleep has ended and its failure
        // has come back through the event loop.
        QTRY_VERIFY(rig.shown<ManagerPinDialog>());
        ManagerPinDialog* first = rig.shown<ManagerPinDialog>();
        QCOMPARE(child<QLabel>(first, "pin-title")->text(), QStringLiteral("Manager approval"));
        QCOMPARE(shownText(first, "pin-hint"), QStringLiteral("Enter a manager or owner PIN"));
        QVERIFY(!visible(first, "pin-wrong"));
        auto* field = child<QLineEdit>(first, "pin-field");
        // Focus arrives through window events, so it is waited for rather than checked at once.
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, "1111");
        // The first PIN is confirmed with Return and the second with the button, so both ways are
        // covered.
        QTest::keyClick(field, Qt::Key_Return);

        // The first dialog may still be found for a moment, so a different pointer is awaited.
        // From here on `first` is only compared, not used.
        QTRY_VERIFY(rig.shown<ManagerPinDialog>() && rig.shown<ManagerPinDialog>() != first);
        ManagerPinDialog* second = rig.shown<ManagerPinDialog>();
        QCOMPARE(shownText(second, "pin-wrong"), QStringLiteral("Wrong manager PIN"));
        QVERIFY(child<QLineEdit>(second, "pin-field")->text().isEmpty());
        type(second, "pin-field", "1234");
        click(second, "pin-confirm");

        VM_AWAIT(outcome);
        QCOMPARE(outcome->value->value.value_or(0), 42);
        // The first attempt carries no PIN, and each later one carries the PIN of the dialog just
        // before it.
        QCOMPARE(requests->pins, (QList<std::optional<QString>>{std::nullopt, "1111", "1234"}));
        QVERIFY(Notice::lastText().isEmpty());
    }

    // The PIN dialog left in any way, or a PIN too short, ends the approval: nothing more is sent,
    // and nothing is told.
    void aPinDialogLeftEndsTheApproval_data()
    {
        QTest::addColumn<QString>("pinStep");
        QTest::newRow("PIN dialog left") << "back";
        QTest::newRow("tap beside the PIN dialog") << "outside";
        QTest::newRow("three digits") << "123";
    }

    // pinStep is either a way to leave ("back", "outside") or, for any other value, the text typed
    // as the PIN.
    void aPinDialogLeftEndsTheApproval()
    {
        QFETCH(QString, pinStep);
        DialogRig rig;
        QVERIFY(rig.exposed);
        auto requests = std::make_shared<Requests>();
        // The second failure is not reached when the approval ends as it should. Were a PIN sent
        // after all, pins would hold two entries and the size check would fail.
        requests->failures = {ActionFailKind::needsApproval, ActionFailKind::needsApproval};
        auto outcome = start(approvedOver(&rig.window, requests));
        QTRY_VERIFY(rig.shown<ManagerPinDialog>());
        ManagerPinDialog* pin = rig.shown<ManagerPinDialog>();
        if (pinStep == "back") {
            click(pin, "pin-cancel");
        } else if (pinStep == "outside") {
            // The click goes to the dialog widget itself, 10 pixels in from its top left corner,
            // which counts as beside the question.
            QTest::mouseClick(pin, Qt::LeftButton, {}, QPoint(10, 10));
        } else {
            // Three digits are confirmed once and the task must then end by itself: a short PIN
            // closes the question instead of showing an error to correct.
            type(pin, "pin-field", pinStep);
            click(pin, "pin-confirm");
        }
        VM_AWAIT(outcome);
        QVERIFY(!outcome->failed());
        // Neither a value nor a failure is how an abandoned approval looks; callers must tell it
        // apart from a request that failed.
        QVERIFY(!outcome->value->value && !outcome->value->failure);
        // The one entry is the first attempt, sent without a PIN.
        QCOMPARE(requests->pins.size(), 1);
        QVERIFY(Notice::lastText().isEmpty());
    }

    // The screen that asked went away during the request: no PIN dialog opens over nothing.
    void screenGoneDuringTheRequest()
    {
        DialogRig rig;
        QVERIFY(rig.exposed);
        auto* screen = new QWidget(&rig.window);
        screen->show();
        auto requests = std::make_shared<Requests>();
        requests->failures = {ActionFailKind::needsApproval};
        auto outcome = start(approvedOver(screen, requests));
        // No event loop has run since start(), so the request is still in its sleep: the screen
        // goes before the needsApproval failure arrives.
        delete screen;
        VM_AWAIT(outcome);
        QVERIFY(!outcome->value->value && !outcome->value->failure);
        QVERIFY(!rig.shown<ManagerPinDialog>());
    }

    // The PIN field takes digits only, six at most.
    void pinFieldTakesSixDigits()
    {
        DialogRig rig;
        QVERIFY(rig.exposed);
        auto outcome = start(askManagerPin(&rig.window, QStringLiteral("en"), false));
        // No wait is needed here: a QCoro task runs at once up to its first suspension, so the
        // dialog is already up when start() returns.
        ManagerPinDialog* dialog = rig.shown<ManagerPinDialog>();
        QVERIFY(dialog);
        // The letter is dropped, 1 to 6 fill the field, and the 7 is one digit too many.
        QTest::keyClicks(child<QLineEdit>(dialog, "pin-field"), "12a34567");
        QCOMPARE(child<QLineEdit>(dialog, "pin-field")->text(), QStringLiteral("123456"));
        click(dialog, "pin-confirm");
        VM_AWAIT(outcome);
        QCOMPARE(outcome->value->value_or(QString()), QStringLiteral("123456"));
    }

    // The limit line shows for everyone; the over-limit warning only for a cashier past the limit.
    void discountWarnings_data()
    {
        QTest::addColumn<bool>("cashier");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<qint64>("maxAmountMinor");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("warned");
        // The 10 % in this text is the last argument that discountWarnings() passes to
        // askDiscount.
        const QString percentLimit = QStringLiteral("Above 10% a manager PIN is required");
        const QString noCeiling = QStringLiteral("Fixed amount needs a manager PIN (no cashier ceiling set)");
        QTest::newRow("cashier, 15 %") << true << false << qint64(0) << "15" << percentLimit << true;
        // Exactly 10 % gives no warning: the limit itself is still allowed.
        QTest::newRow("cashier, 10 %") << true << false << qint64(0) << "10" << percentLimit << false;
        QTest::newRow("owner, 15 %") << false << false << qint64(0) << "15" << percentLimit << false;
        // A ceiling of 0 means that none is set, so even 5 DA needs a PIN.
        QTest::newRow("cashier, amount, no ceiling") << true << true << qint64(0) << "5" << noCeiling << true;
        // Ceilings are in minor units, 100 to the dinar: 250 DA is 25000, above 20000, while the
        // 150 DA of the next row is 15000 and within it.
        QTest::newRow("cashier, amount past 200 DA") << true << true << qint64(20000) << "250"
                                                     << "Fixed amount above 200 DA needs a manager PIN" << true;
        QTest::newRow("cashier, amount within 200 DA") << true << true << qint64(20000) << "150"
                                                       << "Fixed amount above 200 DA needs a manager PIN" << false;
    }

    // For each row, types the value in the row's kind, checks the limit line and the warning, then
    // leaves with Cancel, which must give no discount.
    void discountWarnings()
    {
        QFETCH(bool, cashier);
        QFETCH(bool, amount);
        QFETCH(qint64, maxAmountMinor);
        QFETCH(QString, value);
        QFETCH(QString, limit);
        QFETCH(bool, warned);
        DialogRig rig;
        QVERIFY(rig.exposed);
        // The bill is 500000 minor units (5000 DA), well above each value typed, so the whole-bill
        // rule plays no part here.
        auto outcome =
            start(askDiscount(&rig.window, QStringLiteral("en"), cashier, std::nullopt, 500000, maxAmountMinor, 10));
        DiscountDialog* dialog = rig.shown<DiscountDialog>();
        QVERIFY(dialog);
        QVERIFY(child<QPushButton>(dialog, "discount-kind-percent")->isChecked());
        // With no current discount there is nothing to remove, so the button does not exist at
        // all, rather than being hidden.
        QVERIFY(!child(dialog, "discount-remove"));
        QTRY_VERIFY(child(dialog, "discount-value")->hasFocus());
        if (amount) {
            // Typed as a percentage first, to show that changing the kind empties the field: 12 %
            // must not turn into 12 DA.
            type(dialog, "discount-value", "12");
            click(dialog, "discount-kind-amount");
            QVERIFY(child<QLineEdit>(dialog, "discount-value")->text().isEmpty());
        }
        type(dialog, "discount-value", value);
        QCOMPARE(shownText(dialog, "discount-limit"), limit);
        QCOMPARE(visible(dialog, "discount-over-limit"), warned);
        if (warned)
            QCOMPARE(shownText(dialog, "discount-over-limit"),
                     QStringLiteral("Above the cashier limit: a manager PIN will be asked"));
        click(dialog, "discount-cancel");
        VM_AWAIT(outcome);
        QVERIFY(!outcome->value->has_value());
    }

    // Confirm shows what is wrong under the reason and keeps the dialog open, then gives the
    // discount with its trimmed reason.
    void discountConfirm()
    {
        DialogRig rig;
        QVERIFY(rig.exposed);
        // The bill is 1000 DA and the cashier has no ceiling, so the amounts below are past the
        // cashier's limit. That warns but does not stop Confirm.
        auto outcome = start(askDiscount(&rig.window, QStringLiteral("en"), true, std::nullopt, 100000, 0, 10));
        DiscountDialog* dialog = rig.shown<DiscountDialog>();
        QVERIFY(dialog);
        QVERIFY(!visible(dialog, "discount-error"));
        click(dialog, "discount-kind-amount");
        type(dialog, "discount-value", "1000");
        // Both inputs are wrong now: one character is too short a reason, and 1000 DA is the whole
        // bill. The reason's error is the one shown first.
        type(dialog, "discount-reason", "a");
        click(dialog, "discount-confirm");
        QCOMPARE(shownText(dialog, "discount-error"), QStringLiteral("Recorded reason (required)"));
        type(dialog, "discount-reason", " regular ");
        click(dialog, "discount-confirm");
        QCOMPARE(shownText(dialog, "discount-error"), QStringLiteral("The discount cannot cover the whole bill"));
        QVERIFY(dialog->isVisible());
        // The comma is the decimal sign: 999,99 becomes 99999 minor units, one below the bill of
        // 100000 and so the largest discount accepted.
        type(dialog, "discount-value", "999,99");
        click(dialog, "discount-confirm");
        VM_AWAIT(outcome);
        QCOMPARE(outcome->value->value_or(DiscountDraft{}), DiscountDraft::ofAmount(99999, QStringLiteral("regular")));
    }

    // A cart with a discount opens on it, and the dialog can remove it.
    void discountRemoval()
    {
        DialogRig rig(QStringLiteral("fr"));
        QVERIFY(rig.exposed);
        // 75050 minor units must come back in the field as 750,50, with the amount kind chosen.
        const DiscountDraft current = DiscountDraft::ofAmount(75050, QStringLiteral("retard"));
        auto outcome = start(askDiscount(&rig.window, QStringLiteral("fr"), false, current, 500000, 0, 10));
        DiscountDialog* dialog = rig.shown<DiscountDialog>();
        QVERIFY(dialog);
        QVERIFY(child<QPushButton>(dialog, "discount-kind-amount")->isChecked());
        QCOMPARE(child<QLineEdit>(dialog, "discount-value")->text(), QStringLiteral("750,50"));
        QCOMPARE(child<QLineEdit>(dialog, "discount-reason")->text(), QStringLiteral("retard"));
        QCOMPARE(child<QPushButton>(dialog, "discount-remove")->text(), QStringLiteral("Retirer la remise"));
        click(dialog, "discount-remove");
        VM_AWAIT(outcome);
        QVERIFY(outcome->value->has_value());
        // Removal is an answer of its own, a special draft inside the optional; an empty optional
        // would mean the dialog was cancelled and the discount stays.
        QVERIFY(isDiscountRemoval(**outcome->value));
    }

    // A destructive action's reason: two characters at least, trimmed; the hint above the field
    // and the button as the caller names it.
    void reasonDialog()
    {
        DialogRig rig;
        QVERIFY(rig.exposed);
        auto outcome = start(askReason(&rig.window, QStringLiteral("en"), QStringLiteral("Cancel order"),
                                       QStringLiteral("Paid amounts are refunded"), QStringLiteral("Cancel order")));
        ReasonDialog* dialog = rig.shown<ReasonDialog>();
        QVERIFY(dialog);
        QCOMPARE(shownText(dialog, "reason-title"), QStringLiteral("Cancel order"));
        QCOMPARE(shownText(dialog, "reason-hint"), QStringLiteral("Paid amounts are refunded"));
        QCOMPARE(child<QPushButton>(dialog, "reason-confirm")->text(), QStringLiteral("Cancel order"));
        // Filled in the error colour by the theme.
        QCOMPARE(child<QPushButton>(dialog, "reason-confirm")->palette().color(QPalette::Button), vm(dialog).error);
        QTRY_VERIFY(child(dialog, "reason-field")->hasFocus());
        // One character is too short, and five blanks trim to nothing: length is counted after
        // trimming.
        for (const char* refused : {"x", "     "}) {
            type(dialog, "reason-field", QString::fromLatin1(refused));
            click(dialog, "reason-confirm");
            QCOMPARE(shownText(dialog, "reason-error"), QStringLiteral("Recorded reason (required)"));
            QVERIFY(dialog->isVisible());
        }
        // Two characters once trimmed, the shortest reason accepted.
        type(dialog, "reason-field", "  no  ");
        click(dialog, "reason-confirm");
        VM_AWAIT(outcome);
        QCOMPARE(outcome->value->value_or(QString()), QStringLiteral("no"));
    }

    // Without a hint and a button text from the caller, the hint label is not made at all and the
    // button gets the general word of the language.
    void reasonDialogDefaults()
    {
        DialogRig rig;
        QVERIFY(rig.exposed);
        auto outcome = start(askReason(&rig.window, QStringLiteral("fr"), QStringLiteral("Annuler")));
        ReasonDialog* dialog = rig.shown<ReasonDialog>();
        QVERIFY(dialog);
        QVERIFY(!child(dialog, "reason-hint"));
        QCOMPARE(child<QPushButton>(dialog, "reason-confirm")->text(), QStringLiteral("Confirmer"));
        click(dialog, "reason-cancel");
        VM_AWAIT(outcome);
        QVERIFY(!outcome->value->has_value());
    }

    // The hold label: trimmed, or the word for "Hold" of the language when left empty.
    void holdLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::newRow("typed") << "en"
                               << "  window customer "
                               << "window customer";
        QTest::newRow("empty, English") << "en"
                                        << ""
                                        << "Hold";
        QTest::newRow("blanks, French") << "fr"
                                        << "   "
                                        << "Suspendre";
    }

    // An empty label is not refused as an empty reason is: Confirm closes the dialog in each row
    // and the fallback word fills in.
    void holdLabel()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        DialogRig rig(language);
        QVERIFY(rig.exposed);
        auto outcome = start(askHoldLabel(&rig.window, language));
        HoldLabelDialog* dialog = rig.shown<HoldLabelDialog>();
        QVERIFY(dialog);
        QTRY_VERIFY(child(dialog, "hold-field")->hasFocus());
        QCOMPARE(child<QLineEdit>(dialog, "hold-field")->maxLength(), 60);
        type(dialog, "hold-field", typed);
        // The button carries the same word that stands in for an empty label.
        QCOMPARE(child<QPushButton>(dialog, "hold-confirm")->text(), PosStrings(language)(u"hold"));
        click(dialog, "hold-confirm");
        VM_AWAIT(outcome);
        QCOMPARE(outcome->value->value_or(QString()), label);
    }

    // Leaving the dialog gives no label at all, not the fallback word, so a caller can tell it
    // from confirming an empty field.
    void holdLabelBack()
    {
        DialogRig rig;
        QVERIFY(rig.exposed);
        auto outcome = start(askHoldLabel(&rig.window, QStringLiteral("en")));
        click(rig.shown<HoldLabelDialog>(), "hold-cancel");
        VM_AWAIT(outcome);
        QVERIFY(!outcome->value->has_value());
    }

    // The rows must fill the columns `code` and `brightness`, which screens() fetches by name.
    void screens_data() { addScreenRows(); }

    // Saves the PIN and discount dialogs with their error messages showing, one after the other
    // over the same window.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // Keeps the file names of the rows apart, for example pos_pin_wrong_fr_dark.
        const QString suffix = code + (brightness == VmBrightness::dark ? "_dark" : "_light");
        DialogRig rig(code, brightness);
        QVERIFY(rig.exposed);
        {
            auto outcome = start(askManagerPin(&rig.window, code, true));
            ManagerPinDialog* dialog = rig.shown<ManagerPinDialog>();
            QVERIFY(dialog);
            QTest::keyClicks(child<QLineEdit>(dialog, "pin-field"), "12");
            QVERIFY(saveScreen(dialog, "pos_pin_wrong_" + suffix));
            // Closes the question so that its task ends before the next dialog opens and before
            // the rig goes away.
            dialog->reject();
            VM_AWAIT(outcome);
        }
        {
            auto outcome = start(askDiscount(&rig.window, code, true, std::nullopt, 500000, 0, 10));
            DiscountDialog* dialog = rig.shown<DiscountDialog>();
            QVERIFY(dialog);
            type(dialog, "discount-value", "15");
            // 15 % is past the cashier's 10 %, and the reason is one character short. Confirm
            // therefore keeps the dialog open, and the picture holds both the warning and the
            // error.
            type(dialog, "discount-reason", "x");
            click(dialog, "discount-confirm");
            QVERIFY(saveScreen(dialog, "pos_discount_warning_" + suffix));
            dialog->reject();
            VM_AWAIT(outcome);
        }
    }
};

// Widgets need a QApplication, which this macro creates. The .moc include below is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(AskDialogsTest)
#include "ask_dialogs_test.moc"
