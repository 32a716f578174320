/*
 * Drives the payment dialog, the paid dialog and the quick amounts editor with simulated clicks
 * and keys, and checks the words shown, the requests sent and the result handed back. Most of the
 * payment tests go through PayScreen: set figures or answers in its rig, call open(), act on
 * widgets by object name, then wait for the outcome. The rig answers as the platform would, so a
 * payment changes the tab that later checks rely on. Amounts in code are minor units, 100 to a
 * dinar: 120000 reads as 1200 DA.
 */
#include "tests/restaurant/counter/dialogs/dialog_rig.h"
#include "tests/restaurant/counter/pay/pay_rig.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/counter/domain/quick_pay.h"
#include "velmora_restaurant/counter/state/pay_dialog_model.h"
#include "velmora_restaurant/counter/state/quick_pay_prefs.h"
#include "velmora_restaurant/counter/ui/paid_dialog.h"
#include "velmora_restaurant/counter/ui/pay_dialog.h"
#include "velmora_restaurant/counter/ui/quick_amounts_editor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The payment dialog of the rig's tab, open over a counter-sized window.
struct PayScreen
{
    // The counter goes last: the dialog, closed with the window, still names it.
    PayRig pay;
    DialogRig ui;
    // Two optionals, one inside the other: the outer is filled when the dialog's task ends, the
    // inner is empty when the dialog closed with nothing paid. Hence the double dereference where
    // a test reads a PayResult.
    std::shared_ptr<Outcome<std::optional<PayResult>>> outcome;
    // Null until open() succeeds and replaced by the next open(). The helpers below use it
    // unchecked, so call them after open().
    PayDialog* dialog{nullptr};

    explicit PayScreen(const QString& language = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : ui(language, brightness)
    {
    }

    // Returns false if no dialog appeared or its window was not exposed in time, so tests wrap the
    // call in QVERIFY before they touch any control.
    bool open()
    {
        // pay.order() parses the rig's tab at this moment, so a test must set its figures before
        // open() for the dialog to start with them.
        outcome = start(showPayDialog(&ui.window, *pay.counter, pay.order(), ui.locale.locale()));
        dialog = ui.shown<PayDialog>();
        return dialog && QTest::qWaitForWindowExposed(dialog);
    }

    // Searches the whole tree below the dialog by object name and type; null if there is no such
    // widget or it is of another type.
    template <class W = QWidget> W* find(const QString& key) const { return dialog->findChild<W*>(key); }
    // Tries a label, then a button. An unknown key gives a marker text instead of a null
    // dereference, so a failed comparison names the key.
    QString text(const QString& key) const
    {
        if (auto* label = find<QLabel>(key))
            return plain(label->text());
        if (auto* button = find<QAbstractButton>(key))
            return plain(button->text());
        return QStringLiteral("<no %1>").arg(key);
    }
    // Asks whether the widget is hidden within the dialog, whatever the state of the dialog
    // itself. A widget that does not exist counts as not shown, so !shows() holds both for a
    // hidden control and for one never built.
    bool shows(const QString& key) const
    {
        QWidget* widget = find(key);
        return widget && widget->isVisibleTo(dialog);
    }
    // A failed check here returns from this helper alone: the test is marked failed, but its next
    // statements still run.
    void click(const QString& key) const
    {
        auto* button = find<QAbstractButton>(key);
        QVERIFY2(button, qPrintable(key));
        QVERIFY2(button->isEnabled(), qPrintable(key));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // Selecting first makes the typed keys replace the old text. Real key events pass through the
    // field's own input handling, which setText() would bypass. The key must name an existing line
    // edit.
    void type(const QString& key, const QString& text) const
    {
        auto* field = find<QLineEdit>(key);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. The tests build their rigs as locals, so no order or window carries over from one to
// the next.
class PayDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. The hooks are static, so without the
    // reset a notice text or a prepared answer left by one test could satisfy another.
    void init()
    {
        Notice::resetTestHooks();
        MessageBox::resetTestHooks();
    }

    // The order's figures, its earlier payments and the default state of the controls.
    void showsTheOrderAndItsPayments()
    {
        PayScreen s;
        // The sums agree: the rig's 120000 less the 5000 discount is 115000, and less 20000 paid
        // leaves 95000 due.
        s.pay.tab["discountMinor"] = 5000;
        s.pay.tab["paidMinor"] = 20000;
        s.pay.tab["dueMinor"] = 95000;
        s.pay.tab["totalMinor"] = 115000;
        s.pay.tab["payments"] =
            QJsonArray{QJsonObject{{"method", "CARD"}, {"amountMinor", 20000}, {"label", "Guest 1"}},
                       QJsonObject{{"method", "TRANSFER"}, {"amountMinor", 1000}}};
        QVERIFY(s.open());
        QCOMPARE(s.text("pay-title"), QStringLiteral("Payment — order #7"));
        QCOMPARE(s.text("pay-total"), QStringLiteral("1150 DA"));
        QCOMPARE(s.text("pay-discount"), QStringLiteral("-50 DA"));
        // Follows paidMinor: the two rows below come to 210 DA, so the figure is not expected to
        // be their sum.
        QCOMPARE(s.text("pay-paid"), QStringLiteral("200 DA"));
        QCOMPARE(s.text("pay-due"), QStringLiteral("950 DA"));
        QCOMPARE(s.find<QLabel>("pay-due")->palette().color(QPalette::WindowText), QColor(0xFFD93A2B));
        QCOMPARE(s.text("pay-payment-0"), QStringLiteral("Guest 1 Card (record) 200 DA"));
        // This payment has no label, so the text starts with the space that would follow a guest's
        // name.
        QCOMPARE(s.text("pay-payment-1"), QStringLiteral(" Transfer (record) 10 DA"));
        QCOMPARE(s.text("pay-method-cash"), QStringLiteral("Cash"));
        QVERIFY(s.find<QAbstractButton>("pay-method-cash")->isChecked());
        QCOMPARE(s.text("pay-split-equal"), QStringLiteral("Split equally"));
        // The amount starts as the whole sum due, 95000 minor units, written in dinars.
        QCOMPARE(s.find<QLineEdit>("pay-amount")->text(), QStringLiteral("950"));
        QVERIFY(!s.find<QLineEdit>("pay-amount")->isReadOnly());
        QCOMPARE(s.text("pay-confirm"), QStringLiteral("Confirm payment · 950 DA"));
        QCOMPARE(s.text("pay-cancel"), QStringLiteral("Close"));
        QVERIFY(!s.shows("pay-change"));
        QVERIFY(!s.shows("pay-error"));
        QVERIFY(!s.shows("pay-parts-2"));
        QVERIFY(!s.shows("pay-line-1"));

        // Nothing paid in it: closing hands nothing back. A tap beside it does not close it.
        QTest::mouseClick(s.dialog, Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(s.dialog->isVisible());
        s.click("pay-cancel");
        VM_AWAIT(s.outcome);
        // One dereference reaches the inner optional: the dialog has finished and handed back no
        // result.
        QCOMPARE(*s.outcome->value, std::nullopt);
    }

    void cashWithChangePaysAndCloses()
    {
        PayScreen s;
        QVERIFY(s.open());
        // A chip's name carries its amount in minor units. The one equal to the 120000 due is
        // worded as the exact amount instead of a number.
        QCOMPARE(s.text("pay-quick-120000"), QStringLiteral("Exact amount"));
        QCOMPARE(s.text("pay-quick-200000"), QStringLiteral("2000 DA"));
        // 500 DA would not cover the 1200 DA due, so it gets no chip.
        QVERIFY(s.find("pay-quick-50000") == nullptr);
        s.type("pay-tendered", "1500");
        QCOMPARE(s.text("pay-change"), QStringLiteral("Change due: 300 DA"));
        QVERIFY(s.shows("pay-change"));
        s.click("pay-quick-200000");
        QCOMPARE(s.find<QLineEdit>("pay-tendered")->text(), QStringLiteral("2000"));
        QCOMPARE(s.text("pay-change"), QStringLiteral("Change due: 800 DA"));

        // Card: no cash received, no change.
        s.click("pay-method-card");
        QVERIFY(!s.shows("pay-tendered"));
        QVERIFY(!s.shows("pay-change"));
        s.click("pay-method-cash");
        // The tendered 2000 DA survives the visit to Card: the change is back without retyping,
        // and the payment below is sent with it.
        QVERIFY(s.shows("pay-change"));

        s.click("pay-confirm");
        VM_AWAIT(s.outcome);
        const PayResult result = **s.outcome->value;
        QVERIFY(result.paid);
        // 200000 tendered less 120000 due.
        QCOMPARE(result.changeMinor, 80000);
        QCOMPARE(s.pay.paymentsSent().first()["tenderedMinor"].toInteger(), 200000);
    }

    // The change line comes under the tender chips as they are tapped: the confirm button the
    // cashier taps next stays where it was.
    void theChangeLineMovesNoButton()
    {
        PayScreen s;
        QVERIFY(s.open());
        const auto* confirm = s.find<QPushButton>("pay-confirm");
        QVERIFY(confirm);
        QTRY_VERIFY(!s.dialog->size().isEmpty());
        // Taken in screen coordinates, so a dialog that grew or moved would show up as well as a
        // button shifted inside it.
        const QPoint before = confirm->mapToGlobal(QPoint());
        QVERIFY(!s.shows("pay-change"));
        s.click("pay-quick-200000");
        QTRY_VERIFY(s.shows("pay-change"));
        // Layout changes run from posted events. Without draining them the position could be
        // compared before the new line had pushed anything.
        drainPostedEvents();
        QCOMPARE(confirm->mapToGlobal(QPoint()), before);
    }

    // An unparsable amount or too little cash is refused under the form; nothing is sent.
    void invalidAmountsShowTheError()
    {
        PayScreen s;
        QVERIFY(s.open());
        // 1000 DA in cash against 1200 DA due.
        s.type("pay-tendered", "1000");
        s.click("pay-confirm");
        QVERIFY(s.shows("pay-error"));
        QCOMPARE(s.text("pay-error"), QStringLiteral("Invalid data"));
        s.type("pay-amount", "0");
        QCOMPARE(s.text("pay-confirm"), QStringLiteral("Confirm payment · 0 DA"));
        // Gives a request that was merely scheduled the chance to start, so that the zero counts
        // below mean something.
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(s.pay.rig.client), 0);
        QCOMPARE(s.pay.paymentsSent().size(), 0);
    }

    // While the payment is out the dialog holds: a ring in Confirm, Close disabled, Escape ignored,
    // and a second click sends nothing.
    void busyWhileThePaymentIsOut()
    {
        PayScreen s;
        // Must be set before the click: the request then stays pending until the test answers it,
        // which keeps the dialog busy for as long as the checks need.
        s.pay.rig.server.holdAll("POST", PayRig::payPath);
        QVERIFY(s.open());
        s.click("pay-confirm");
        auto* confirm = s.find<QPushButton>("pay-confirm");
        QVERIFY(!confirm->isEnabled());
        QVERIFY(confirm->text().isEmpty());
        QVERIFY(s.shows("pay-busy"));
        QVERIFY(!s.find<QPushButton>("pay-cancel")->isEnabled());
        // Sent directly, since PayScreen::click() would fail on a disabled button.
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::keyClick(s.find("pay-amount"), Qt::Key_Escape);
        QVERIFY(s.dialog->isVisible());
        QTRY_COMPARE(s.pay.rig.server.pending().size(), 1);
        const auto held = s.pay.rig.server.pending().first();
        // Answering through PayRig::pay() records the payment in the tab, so nothing is left due
        // and the order comes back paid.
        held->respond(s.pay.pay(held->request()));
        VM_AWAIT(s.outcome);
        QVERIFY((*s.outcome->value)->paid);
        QCOMPARE(s.pay.rig.server.count("POST", "/organizations/r1/pos/orders/t1/pay"), 1);
    }

    // A refused payment: the error under the form, the controls back, the dialog open.
    void refusedPaymentStaysOpenWithTheError()
    {
        PayScreen s;
        // With payAnswer set the rig returns this error and leaves the tab untouched.
        s.pay.payAnswer = FakeResponse::error(409, "NO_OPEN_SHIFT");
        QVERIFY(s.open());
        s.click("pay-confirm");
        QTRY_VERIFY(s.shows("pay-error"));
        QCOMPARE(s.text("pay-error"), QStringLiteral("Open a shift first"));
        QVERIFY(s.find<QPushButton>("pay-confirm")->isEnabled());
        QVERIFY(s.find<QPushButton>("pay-cancel")->isEnabled());
        QVERIFY(s.dialog->isVisible());
    }

    void splitByItemsThroughTheRows()
    {
        PayScreen s;
        QVERIFY(s.open());
        s.click("pay-split-items");
        QVERIFY(s.shows("pay-select-lines"));
        QCOMPARE(s.text("pay-line-2"), QStringLiteral("2× Tea"));
        QCOMPARE(s.text("pay-line-2-total"), QStringLiteral("200 DA"));
        // No line is ticked yet, so there is nothing to charge.
        QVERIFY(!s.find<QPushButton>("pay-confirm")->isEnabled());
        QVERIFY(!s.shows("pay-share"));
        s.click("pay-line-2");
        QTRY_VERIFY(s.shows("pay-share"));
        QCOMPARE(s.text("pay-share"), QStringLiteral("Share: 200 DA"));
        QCOMPARE(s.find<QLineEdit>("pay-amount")->text(), QStringLiteral("200"));
        // The share is fixed by the ticked lines, so it cannot be typed over.
        QVERIFY(s.find<QLineEdit>("pay-amount")->isReadOnly());
        s.click("pay-confirm");
        // 20000 of 120000 leaves 100000 due, so the dialog stays open and refreshes its figures.
        // The rig stores the payment as received, so the "Guest 1" in the row below is the label
        // the dialog sent.
        QTRY_COMPARE(s.text("pay-paid"), QStringLiteral("200 DA"));
        QCOMPARE(s.text("pay-payment-0"), QStringLiteral("Guest 1 Cash 200 DA"));

        // The paid line shows ticked and cannot be changed.
        s.click("pay-split-items");
        auto* tea = s.find<QCheckBox>("pay-line-2");
        QVERIFY(tea->isChecked());
        QVERIFY(!tea->isEnabled());
        QVERIFY(!s.find<QCheckBox>("pay-line-1")->isChecked());

        // Closing after a partial payment hands back the order as it is now.
        s.click("pay-cancel");
        VM_AWAIT(s.outcome);
        QCOMPARE((*s.outcome->value)->order.paidMinor, 20000);
        QVERIFY(!(*s.outcome->value)->paid);
    }

    void splitEquallyThroughTheChips()
    {
        PayScreen s;
        QVERIFY(s.open());
        s.click("pay-split-equal");
        QTRY_VERIFY(s.shows("pay-parts-2"));
        QVERIFY(s.find<QAbstractButton>("pay-parts-2")->isChecked());
        QCOMPARE(s.text("pay-part-guest"), QStringLiteral("Guest 1"));
        s.click("pay-parts-3");
        QTRY_VERIFY(s.find<QAbstractButton>("pay-parts-3")->isChecked());
        // 120000 in three parts is 40000 each, with no remainder to spread.
        QCOMPARE(s.find<QLineEdit>("pay-amount")->text(), QStringLiteral("400"));
        s.click("pay-confirm");
        QTRY_COMPARE(s.text("pay-part-guest"), QStringLiteral("Guest 2"));
        s.click("pay-full");
        QVERIFY(!s.shows("pay-parts-2"));
        // The first guest's 400 DA is gone from the 1200 DA, so paying in full now means 800.
        QCOMPARE(s.find<QLineEdit>("pay-amount")->text(), QStringLiteral("800"));
    }

    void splitEquallyNeedsTwoDinarsDue()
    {
        PayScreen s;
        // One minor unit short of two dinars. The total stays at 120000, so it is the sum due that
        // disables the split.
        s.pay.tab["dueMinor"] = 199;
        QVERIFY(s.open());
        QVERIFY(!s.find<QPushButton>("pay-split-equal")->isEnabled());
    }

    // No connection: the payment waits in the outbox, the snack says so and the dialog closes.
    // Paying the order again asks first, and "No" sends nothing.
    void queuedPaymentAndTheQuestionBeforeAnother()
    {
        PayScreen s;
        // The request reaches the server and is counted there, but the connection closes before a
        // full answer. The rig records nothing, so the tab stays unpaid.
        s.pay.payAnswer = FakeResponse::closeMidway();
        QVERIFY(s.open());
        s.click("pay-confirm");
        VM_AWAIT(s.outcome);
        QVERIFY((*s.outcome->value)->queued);
        QCOMPARE(Notice::lastText(), QStringLiteral("Offline: saved, will be sent automatically"));

        // A second dialog on the same counter, whose queue still holds the first payment; dialog
        // and outcome now refer to the new one.
        QVERIFY(s.open());
        // The answer has to be in place before the click that raises the question.
        MessageBox::setNextAnswer(QMessageBox::No);
        s.click("pay-confirm");
        QCOMPARE(MessageBox::lastText(),
                 QStringLiteral("A payment of this order is still waiting to be sent. Take another payment anyway?"));
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(s.pay.rig.client), 0);
        // The one request is the first payment's.
        QCOMPARE(s.pay.paymentsSent().size(), 1);
        QVERIFY(s.find<QPushButton>("pay-cancel")->isEnabled());

        // Kept behind the first payment, whose answer was lost: sent after it, in order.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        s.click("pay-confirm");
        // Two payments queued against one request seen by the server: the second has joined the
        // queue without being sent.
        QTRY_COMPARE(s.pay.counter->queue().size(), 2);
        QCOMPARE(s.pay.paymentsSent().size(), 1);
    }

    // The pencil opens the editor of the quick amounts; saved amounts give new tender chips.
    void quickAmountsEditorChangesTheChips()
    {
        PayScreen s;
        QVERIFY(s.open());
        s.click("pay-quick-edit");
        QuickAmountsEditor* editor = nullptr;
        // The editor opens some time after the click, so the lookup is repeated, and assigned,
        // until it finds one.
        QTRY_VERIFY((editor = s.ui.shown<QuickAmountsEditor>()) != nullptr);
        auto* field = editor->findChild<QLineEdit*>("quick-amounts");
        QCOMPARE(field->text(), QStringLiteral("500، 1000، 2000، 5000، 10000"));
        QCOMPARE(plain(editor->findChild<QLabel*>("quick-hint")->text()),
                 QStringLiteral("Amounts in DZD separated by commas (up to 6), e.g. 500, 1000, 2000"));

        auto* error = editor->findChild<QLabel*>("quick-error");
        field->selectAll();
        // One bad entry, the 0, refuses the whole list.
        QTest::keyClicks(field, "1500, 0");
        QTest::mouseClick(editor->findChild<QPushButton*>("quick-confirm"), Qt::LeftButton);
        QVERIFY(error->isVisibleTo(editor));
        QCOMPARE(error->text(), QStringLiteral("Enter 1 to 6 whole numbers in DZD"));
        // Any edit takes the error away; the text need not be valid yet.
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(!error->isVisibleTo(editor));
        QTest::mouseClick(editor->findChild<QPushButton*>("quick-reset"), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("500، 1000، 2000، 5000، 10000"));
        field->selectAll();
        // Spaces separate amounts too, and the order typed does not matter: they are saved
        // ascending, as 150000 and 300000.
        QTest::keyClicks(field, "3000 1500");
        QTest::mouseClick(editor->findChild<QPushButton*>("quick-confirm"), Qt::LeftButton);
        // Gone before the window's dialogs are closed: it is a child of the payment dialog.
        const QPointer<QuickAmountsEditor> closed(editor);
        QTRY_VERIFY(closed.isNull());
        QCOMPARE(s.pay.counter->quickPay().amounts(), (QList<qint64>{150000, 300000}));
        QTRY_VERIFY(s.find("pay-quick-300000") != nullptr);
        // 2000 DA is no longer among the saved amounts, so its chip is gone although it would
        // cover the sum due.
        QVERIFY(s.find("pay-quick-200000") == nullptr);
        QCOMPARE(s.text("pay-quick-150000"), QStringLiteral("1500 DA"));
    }

    void quickAmountsEditorCloseKeepsTheAmounts()
    {
        // Declared before the window, as in PayScreen, so that the counter outlives the editor
        // using its amounts.
        PayRig pay;
        DialogRig ui;
        auto shown = start(showQuickAmountsEditor(&ui.window, pay.counter->quickPay(), "fr"));
        QuickAmountsEditor* editor = ui.shown<QuickAmountsEditor>();
        QVERIFY(editor);
        QCOMPARE(plain(editor->findChild<QLabel*>("quick-title")->text()),
                 QStringLiteral("Personnaliser les montants rapides"));
        auto* field = editor->findChild<QLineEdit*>("quick-amounts");
        field->selectAll();
        QTest::keyClicks(field, "700");
        // Enter saves nothing: the amounts change only when Save is pressed.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(editor->isVisible());
        QTest::mouseClick(editor->findChild<QPushButton*>("quick-cancel"), Qt::LeftButton);
        VM_AWAIT(shown);
        QCOMPARE(pay.counter->quickPay().amounts(), defaultQuickAmounts());
    }

    void paidDialogShowsTheChangeAndPrintsAgain_data()
    {
        QTest::addColumn<qint64>("change");
        // 30000 is the 300 DA expected in the text below; the zero row covers an exact payment.
        QTest::newRow("change") << qint64(30000);
        QTest::newRow("no change") << qint64(0);
    }
    void paidDialogShowsTheChangeAndPrintsAgain()
    {
        QFETCH(qint64, change);
        DialogRig ui;
        int prints = 0;
        PosOrder order;
        order.number = 42;
        auto shown = start(showPaidDialog(
            &ui.window, order, change, [&prints] { ++prints; }, "en"));
        auto* dialog = ui.shown<PaidDialog>();
        QVERIFY(dialog);
        QCOMPARE(plain(dialog->findChild<QLabel*>("paid-title")->text()), QStringLiteral("Paid in full"));
        QVERIFY(dialog->findChild<QLabel*>("paid-icon"));
        QCOMPARE(plain(dialog->findChild<QLabel*>("paid-order")->text()), QStringLiteral("Order #42"));
        auto* changeLine = dialog->findChild<QLabel*>("paid-change");
        // Without change the label is not built at all, rather than hidden.
        QCOMPARE(changeLine != nullptr, change > 0);
        if (changeLine)
            QCOMPARE(plain(changeLine->text()), QStringLiteral("Change due: 300 DA"));
        auto* print = dialog->findChild<QPushButton*>("paid-print");
        QCOMPARE(print->text(), QStringLiteral("Print receipt"));
        QTest::mouseClick(print, Qt::LeftButton);
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(prints, 2);
        // Printing leaves the dialog open, so a receipt can be printed again.
        QVERIFY(dialog->isVisible());
        auto* done = dialog->findChild<QPushButton*>("paid-confirm");
        QCOMPARE(done->text(), QStringLiteral("New order"));
        QTest::mouseClick(done, Qt::LeftButton);
        VM_AWAIT(shown);
        // Still two: closing the dialog prints nothing by itself.
        QCOMPARE(prints, 2);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        {
            // The inner block destroys this dialog and its window before the second part opens a
            // window of its own.
            PayScreen s(code, brightness);
            s.pay.tab["discountMinor"] = 5000;
            s.pay.tab["totalMinor"] = 115000;
            s.pay.tab["dueMinor"] = 115000;
            QVERIFY(s.open());
            s.click("pay-split-items");
            s.click("pay-line-1");
            s.click("pay-line-3");
            QTRY_VERIFY(s.shows("pay-share"));
            // The counter's own word for the order's total, not the printed receipt's.
            QCOMPARE(s.text("pay-total-label"),
                     code == u"ar" ? QStringLiteral("الإجمالي") : QStringLiteral("Total"));
            // What is still due is red words: they read on the dialog, light or dark.
            const QStringList faint = faintTexts(s.dialog->findChild<QWidget*>("pay-due")->parentWidget());
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
            QVERIFY(saveScreen(s.dialog,
                               QStringLiteral("pay_dialog_items_") + QString::fromLatin1(QTest::currentDataTag())));
        }
        DialogRig ui(code, brightness);
        PosOrder order;
        order.number = 42;
        auto shown = start(showPaidDialog(&ui.window, order, 30000, {}, code));
        auto* dialog = ui.shown<PaidDialog>();
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
        // The row's tag in the name keeps the pictures of different languages and brightnesses
        // apart.
        QVERIFY(saveScreen(dialog, QStringLiteral("paid_dialog_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

// Supplies main() with an application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(PayDialogTest)
#include "pay_dialog_test.moc"
