// A supplier's statement, the payment to a supplier and an invoice's detail, opened as the
// purchases section opens them, against the fake platform through the real client and controller.
#include "tests/restaurant/stock/purchases_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_restaurant/stock/ui/invoice_amounts.h"
#include "velmora_restaurant/stock/ui/payment_dialog.h"
#include "velmora_restaurant/stock/ui/purchase_detail_dialog.h"
#include "velmora_restaurant/stock/ui/purchases_view.h"
#include "velmora_restaurant/stock/ui/statement_dialog.h"
#include "velmora_restaurant/stock/ui/visible_scroll.h"

#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace supplier_debts {

// Opens the supplier and invoice dialogs by clicking rows in a real purchases view, then compares
// what they show with the requests the fake server received. Each test builds a `DebtsRig`, which
// loads the purchases and shows the view; `openStatement` and `openDetail` click a row and wait
// until the dialog has either its data or a failure. A test that needs another answer registers it
// between building the rig and opening the dialog, because opening sends the request. Request
// counts serve as evidence of reloads, so an extra load in the dialogs changes the expected
// numbers.
QString amount(qint64 minor, const QString& language = QStringLiteral("en"))
{
    // Expected amounts go through the shared formatter, so the tests pin which amount is shown and
    // not how it is written. Values are in minor units, a hundred to the unit: typing 7050 is
    // later expected to send 705000.
    return velmora::money(language, minor);
}

QString shownText(const QWidget* root, const QString& key)
{
    auto* text = find<BidiText>(root, key);
    // A missing label gives an empty string, so comparing it with an expected amount fails as a
    // plain mismatch instead of dereferencing null.
    return text ? text->text() : QString();
}

QStringList textsOf(const QWidget* row)
{
    // The search is recursive and follows the widget tree, not positions on screen. The expected
    // lists therefore depend on the order in which a row holds its labels.
    QStringList texts;
    for (const QWidget* child : row->findChildren<QWidget*>()) {
        // An empty `BidiText` still adds an entry while an empty `QLabel` is skipped, which
        // matters when a test compares by position.
        if (auto* bidi = qobject_cast<const BidiText*>(child))
            texts << bidi->text();
        else if (auto* label = qobject_cast<const QLabel*>(child); label && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

struct DebtsRig : PurchasesRig
{
    // Being a member of the derived struct, the view is destroyed before the base rig that holds
    // the stock it was given.
    std::unique_ptr<PurchasesView> view;

    explicit DebtsRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : PurchasesRig(code, brightness)
    {
        // The load is started before the view is built, since the tests click rows such as
        // "debt-s-mill" that come from the loaded data.
        loadPurchases();
        view = std::make_unique<PurchasesView>(stock, themed.locale);
        view->resize(900, 1400);
        view->show();
    }

    // Returns null both when no dialog appears and when it neither loads nor fails within the
    // wait, so callers must check the result before using it.
    StatementDialog* openStatement()
    {
        clickOn(view.get(), "debt-s-mill");
        StatementDialog* dialog = waitForDialog<StatementDialog>(StatementDialog::testKey);
        // A failed load also ends the wait. Tests of failures can then use this same helper and
        // get the dialog back, instead of running into the timeout.
        if (dialog && !QTest::qWaitFor([dialog] { return dialog->statement().has_value() || dialog->failed(); }))
            return nullptr;
        return dialog;
    }

    // Works like `openStatement`, but for the invoice p1: the dialog comes back once its detail
    // has arrived or its load has failed.
    PurchaseDetailDialog* openDetail()
    {
        clickOn(view.get(), "purchase-p1");
        PurchaseDetailDialog* dialog = waitForDialog<PurchaseDetailDialog>(PurchaseDetailDialog::testKey);
        if (dialog && !QTest::qWaitFor([dialog] { return dialog->detail().has_value() || dialog->failed(); }))
            return nullptr;
        return dialog;
    }
};

void closeAllDialogs()
{
    // The innermost first: a dialog closed under an open one would take it along.
    for (int round = 0; round < 4; ++round) {
        // Each round takes a fresh list of windows, so a dialog that only becomes visible after an
        // earlier round is still rejected in a later one, up to four rounds.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The cast leaves out windows that are not dialogs, and hidden dialogs are skipped so
            // that they are not rejected a second time.
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
        }
    }
}

} // namespace supplier_debts

using namespace supplier_debts;

class SupplierDebtsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, even a failed one, so a
    // dialog left open by an early return cannot be found by the next test.
    void cleanup() { closeAllDialogs(); }

    void theStatementShowsWhatIsOwedAndEveryMovement()
    {
        DebtsRig t;
        StatementDialog* dialog = t.openStatement();
        QVERIFY(dialog);
        // One request at this point fixes the baseline: the reload checked at the end must bring
        // the count to exactly 2.
        QCOMPARE(t.platform.server.count("GET", "/" + kStockBase + "suppliers/s-mill/statement"), 1);
        QCOMPARE(textIn(dialog, "statement-title"), "Statement — Moulins El Djazair");
        QCOMPARE(shownText(dialog, "statement-balance"), "Balance " + amount(705000));
        auto* open = find<QWidget>(dialog, "open-p1");
        QVERIFY(open);
        // Only the first two texts are compared here, the date with the invoice number and the due
        // date. The amounts further along are looked up by their own keys.
        QCOMPARE(textsOf(open).mid(0, 2), (QStringList{ltrIsolate(u"2026-03-01") + " · " + ltrIsolate(u"MED-2291"),
                                                       "Due " + ltrIsolate(u"2026-03-10")}));
        QCOMPARE(shownText(open, "inv-remaining"), amount(705000));
        // The colour carries the meaning: an overdue remainder uses the theme's error colour, a
        // settled invoice its success colour. Comparing with the dialog's own theme avoids fixed
        // colour values.
        QCOMPARE(find<BidiText>(open, "inv-remaining")->palette().color(QPalette::WindowText), vm(dialog).error);
        // Settled, and "true" as a text is not overdue.
        auto* settled = find<QWidget>(dialog, "open-p0");
        QCOMPARE(find<BidiText>(settled, "inv-remaining")->palette().color(QPalette::WindowText), vm(dialog).success);

        // A movement reads as kind and date, reference, its own amount, then the balance after it.
        // For the first movement the last two are equal.
        QCOMPARE(textsOf(find<QWidget>(dialog, "stline-0")),
                 (QStringList{"Invoice · " + ltrIsolate(u"2026-03-01"), ltrIsolate(u"MED-2291"), amount(1005000),
                              amount(1005000)}));
        // The last figure is the running balance: 1005000 invoiced less 300000 paid leaves 705000,
        // the same as the balance at the top and the rest of p1.
        QCOMPARE(textsOf(find<QWidget>(dialog, "stline-1")),
                 (QStringList{"Payment · " + ltrIsolate(u"2026-03-01"), QStringLiteral("Espèces"), amount(300000),
                              amount(705000)}));
        QVERIFY(visibleIn(dialog, "statement-pay"));
        QVERIFY(find<QScrollBar>(dialog, "visible-scrollbar")->isVisible());

        // Only an invoice naming its purchase opens it; after it closes the statement reloads.
        clickOn(dialog, "stline-2");
        clickOn(dialog, "stline-0");
        auto* detail = waitForDialog<PurchaseDetailDialog>(PurchaseDetailDialog::testKey);
        QVERIFY(detail);
        // The request is sent asynchronously, so the count is polled rather than read once.
        QTRY_COMPARE(t.platform.server.count("GET", "/" + kStockBase + "purchases/p1"), 1);
        detail->reject();
        // Rejecting the detail is enough to trigger the reload; nothing has to be changed or paid
        // in it first.
        QTRY_COMPARE(t.platform.server.count("GET", "/" + kStockBase + "suppliers/s-mill/statement"), 2);
    }

    void aStatementThatCannotLoad()
    {
        DebtsRig t;
        // Registered before `openStatement`, whose click sends the request; registered later it
        // would miss the first load.
        t.platform.server.on("GET", kStockBase + "suppliers/{id}/statement", FakeResponse::error(500, "BOOM"));
        StatementDialog* dialog = t.openStatement();
        QVERIFY(dialog);
        QVERIFY(dialog->failed());
        QVERIFY(visibleIn(dialog, "ledger-failure"));
        // The server's code "BOOM" must not reach the user; a status 500 is shown as the general
        // message.
        QCOMPARE(textIn(dialog, "ledger-failure"), QStringLiteral("Something went wrong"));
        // Without a statement there is no balance to limit a payment, so the payment button is
        // hidden while closing stays possible.
        QVERIFY(!visibleIn(dialog, "statement-pay"));
        QVERIFY(visibleIn(dialog, "statement-close"));
    }

    void nothingOwedOffersNoPayment()
    {
        DebtsRig t;
        // Only the balance and the open invoices are changed. The movements of the usual statement
        // stay, which is why "stline-0" must still be visible below.
        QJsonObject settled = PurchasesRig::statement();
        settled["balanceMinor"] = 0;
        settled["open"] = QJsonArray{};
        t.platform.server.on("GET", kStockBase + "suppliers/{id}/statement", FakeResponse::json(settled));
        StatementDialog* dialog = t.openStatement();
        QVERIFY(dialog);
        // A zero balance hides the button although the statement itself loaded well, unlike the
        // hidden button after a failed load.
        QVERIFY(!visibleIn(dialog, "statement-pay"));
        QVERIFY(!find<QWidget>(dialog, "open-p1"));
        QVERIFY(visibleIn(dialog, "stline-0"));
    }

    // From the statement: the oldest due first, limited by the whole balance, or one invoice and
    // its rest; the four members always sent, nulls included; the statement reloads after.
    void payingFromTheStatement()
    {
        DebtsRig t;
        StatementDialog* statement = t.openStatement();
        QVERIFY(statement);
        clickOn(statement, "statement-pay");
        // Held in a `QPointer` because the dialog may be deleted once it closes; the wait after
        // saving accepts either a null pointer or a hidden dialog.
        QPointer<PaymentDialog> dialog = waitForDialog<PaymentDialog>(PaymentDialog::testKey);
        QVERIFY(dialog);
        auto* applyTo = find<QComboBox>(dialog, "payment-purchase");
        QCOMPARE(applyTo->currentText(), QStringLiteral("Oldest due first"));
        // Entry 0 is the choice without an invoice, so the first invoice, p1, sits at index 1 with
        // its date and what remains of it.
        QCOMPARE(applyTo->itemText(1), ltrIsolate(u"2026-03-01") + " · " + amount(705000));
        QCOMPARE(find<QLineEdit>(dialog, "payment-date")->text(), QDate::currentDate().toString("yyyy-MM-dd"));

        // The decimal comma is accepted: 7050,01 becomes 705001, one minor unit above the balance
        // of 705000, so this is the smallest amount that must be refused.
        typeInto(dialog, "payment-amount", "7050,01");
        clickOn(dialog, "payment-save");
        QCOMPARE(textIn(dialog, StockFormDialog::errorKey), QStringLiteral("Amount exceeds the balance"));
        // The limit follows the chosen invoice. p0 is settled, so even 0,01 is too much although
        // the supplier as a whole is still owed 705000.
        choose(dialog, "payment-purchase", "p0");
        typeInto(dialog, "payment-amount", "0,01");
        clickOn(dialog, "payment-save");
        QCOMPARE(textIn(dialog, StockFormDialog::errorKey), QStringLiteral("Amount exceeds the balance"));
        // Both refusals happen in the dialog itself, so no payment has been posted so far.
        QCOMPARE(t.platform.server.count("POST", "/" + kStockBase + "suppliers/s-mill/payments"), 0);

        choose(dialog, "payment-purchase", "p1");
        // 7050 is exactly what remains of p1, which shows that the limit is inclusive.
        typeInto(dialog, "payment-amount", "7050");
        // The spaces around the date are deliberate: the body compared below carries it trimmed.
        typeInto(dialog, "payment-date", " 2026-03-12 ");
        clickOn(dialog, "payment-save");
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // The whole body is compared, so a missing or additional member fails the test. The
        // untouched note must arrive as null and not as an empty string.
        QCOMPARE(t.lastBody("POST", "suppliers/s-mill/payments"),
                 (QJsonObject{
                     {"amountMinor", 705000}, {"date", "2026-03-12"}, {"note", QJsonValue()}, {"purchaseId", "p1"}}));
        QTRY_COMPARE(t.platform.server.count("GET", "/" + kStockBase + "suppliers/s-mill/statement"), 2);
    }

    void aRefusedPaymentKeepsTheForm()
    {
        DebtsRig t;
        // The refusal has to come from the server here, so the amount typed below must be one that
        // the dialog's own check lets through.
        t.platform.server.on("POST", kStockBase + "suppliers/{id}/payments", FakeResponse::error(409, "AMOUNT"));
        StatementDialog* statement = t.openStatement();
        QVERIFY(statement);
        clickOn(statement, "statement-pay");
        auto* dialog = waitForDialog<PaymentDialog>(PaymentDialog::testKey);
        QVERIFY(dialog);
        // 100 is 10000 minor units, well below the balance of 705000, so the form sends it.
        typeInto(dialog, "payment-amount", "100");
        // A note of spaces only counts as no note and must be sent as null.
        typeInto(dialog, "payment-note", "  ");
        clickOn(dialog, "payment-save");
        // The message appears only after the answer arrives, hence the polling. The conflict gets
        // its own text, not the general one used for a status 500.
        QTRY_COMPARE(textIn(dialog, StockFormDialog::errorKey), QStringLiteral("Check the values entered"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(find<QLineEdit>(dialog, "payment-amount")->text(), QStringLiteral("100"));
        // `QJsonValue()` is null, while a key absent from the object reads as undefined, and the
        // two do not compare equal. The check therefore also proves that the member was sent.
        QCOMPARE(t.lastBody("POST", "suppliers/s-mill/payments").value("note"), QJsonValue());
        // Leaving the choice at "Oldest due first" sends a null purchase, naming no particular
        // invoice.
        QCOMPARE(t.lastBody("POST", "suppliers/s-mill/payments").value("purchaseId"), QJsonValue());
    }

    void anInvoicesDetail()
    {
        // French is used so that labels, the decimal comma and the amounts are checked in a
        // language other than the rig's default.
        DebtsRig t{QStringLiteral("fr")};
        PurchaseDetailDialog* dialog = t.openDetail();
        QVERIFY(dialog);
        QCOMPARE(textIn(dialog, "purchase-detail-title"), "Détail de la facture · " + ltrIsolate(u"MED-2291"));
        // Dates and the invoice number are wrapped in left-to-right isolates; the expected text
        // must contain those invisible characters too or the comparison fails.
        QCOMPARE(shownText(dialog, "pd-info"), "Fournisseur: Moulins El Djazair · " + ltrIsolate(u"2026-03-01") +
                                                   " · Échéance " + ltrIsolate(u"2026-03-10"));
        QCOMPARE(shownText(dialog, "inv-total"), amount(1005000, "fr"));
        QCOMPARE(shownText(dialog, "inv-paid"), amount(300000, "fr"));
        // Bags as entered; grams from 1000 up as kilograms; a purchase unit without a name.
        QCOMPARE(shownText(dialog, "pd-line-facts-0"),
                 ltrIsolate(u"4") + " sac 25 kg · Prix " + amount(7200, "fr") + " par kg");
        // The quantity is written with the decimal comma of the language, and the price is given
        // per kilogram to match the converted unit.
        QCOMPARE(shownText(dialog, "pd-line-facts-1"),
                 ltrIsolate(u"2,5") + " kg · Prix " + amount(114000, "fr") + " par kg");
        // With no name for the purchase unit, the line falls back to the general wording "Unité
        // d’achat", while the price still names the piece.
        QCOMPARE(shownText(dialog, "pd-line-facts-2"),
                 ltrIsolate(u"3") + " Unité d’achat · Prix " + amount(333, "fr") + " par pcs");
        // The sum of the lines is 1006000 and the invoice's total 1005000. The two differ on
        // purpose here, so showing one in place of the other would be noticed.
        QCOMPARE(shownText(dialog, "pd-lines-sum"), amount(1006000, "fr"));
        // A plain payment shows just its date and amount, while the next one has a word appended
        // to its date. Comparing the whole list proves that nothing was appended here.
        QCOMPARE(textsOf(find<QWidget>(dialog, "pd-pay-0")),
                 (QStringList{ltrIsolate(u"2026-03-01"), amount(300000, "fr")}));
        QCOMPARE(textsOf(find<QWidget>(dialog, "pd-pay-1")).first(), ltrIsolate(u"2026-03-05") + " · Avoir");
        QVERIFY(visibleIn(dialog, "pd-pay"));
    }

    void whenAnInvoiceCanBePaid_data()
    {
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<bool>("supplier");
        // Payable means two things at once: something remains and there is a supplier to pay. Each
        // of the last two rows breaks one of these conditions.
        QTest::addColumn<bool>("payable");
        // One minor unit is the smallest remainder, so any rounding to whole units would wrongly
        // hide the button in this row.
        QTest::newRow("owed to a supplier") << qint64(1) << true << true;
        QTest::newRow("fully paid") << qint64(0) << true << false;
        QTest::newRow("owed without supplier") << qint64(705000) << false << false;
    }

    void whenAnInvoiceCanBePaid()
    {
        QFETCH(qint64, remaining);
        QFETCH(bool, supplier);
        QFETCH(bool, payable);
        DebtsRig t;
        QJsonObject detail = PurchasesRig::detail(remaining, supplier);
        // The empty lists let the same rows check the empty states as well: a sum of zero and the
        // sentence about missing payments.
        detail["lines"] = QJsonArray{};
        detail["payments"] = QJsonArray{};
        t.platform.server.on("GET", kStockBase + "purchases/{id}", FakeResponse::json(detail));
        PurchaseDetailDialog* dialog = t.openDetail();
        QVERIFY(dialog);
        QCOMPARE(visibleIn(dialog, "pd-pay"), payable);
        // The due date depends on the remainder alone. In the row without a supplier it is
        // expected although the invoice cannot be paid.
        QCOMPARE(shownText(dialog, "pd-info").contains(u"Due"), remaining > 0);
        QCOMPARE(shownText(dialog, "pd-lines-sum"), amount(0));
        QCOMPARE(textIn(dialog, "pd-no-payments"), QStringLiteral("No payments recorded."));
    }

    // Paying from the detail loads the supplier's statement first and starts on this invoice;
    // the detail reloads once the payment dialog closes, and the list once the detail does.
    void payingFromTheDetail()
    {
        DebtsRig t;
        PurchaseDetailDialog* detail = t.openDetail();
        QVERIFY(detail);
        clickOn(detail, "pd-pay");
        auto* dialog = waitForDialog<PaymentDialog>(PaymentDialog::testKey);
        QVERIFY(dialog);
        // Both the dialog's own state and its combo box are checked, since a preselection could
        // reach one without the other.
        QCOMPARE(dialog->chosen(), std::optional<QString>("p1"));
        QCOMPARE(find<QComboBox>(dialog, "payment-purchase")->currentData().toString(), QStringLiteral("p1"));
        // Cancelling is used on purpose: the detail has to reload after the payment dialog closes,
        // even when nothing was paid.
        dialog->reject();
        QTRY_COMPARE(t.platform.server.count("GET", "/" + kStockBase + "purchases/p1"), 2);
        // The number of list requests so far depends on the rig, so it is read here and only the
        // difference is checked. Reading it after the detail's reload leaves that reload out of
        // the comparison.
        const int listed = t.platform.server.count("GET", "/" + kStockBase + "purchases");
        detail->reject();
        QTRY_COMPARE(t.platform.server.count("GET", "/" + kStockBase + "purchases"), listed + 1);
    }

    void aDetailThatCannotLoad()
    {
        DebtsRig t;
        t.platform.server.on("GET", kStockBase + "purchases/{id}", FakeResponse::error(404, "PURCHASE_NOT_FOUND"));
        PurchaseDetailDialog* dialog = t.openDetail();
        QVERIFY(dialog);
        QVERIFY(visibleIn(dialog, "ledger-failure"));
        QVERIFY(!visibleIn(dialog, "pd-pay"));
        // A 404 for the invoice is reported by the controller as `forbidden`, not as `generic`,
        // which the 503 in the next test produces.
        QCOMPARE(t.stock.error(), StockError::forbidden);
    }

    void payingWithoutAStatementOpensNothing()
    {
        DebtsRig t;
        // Only the statement fails. The detail loads as usual, so its payment button is there to
        // be clicked.
        t.platform.server.on("GET", kStockBase + "suppliers/{id}/statement", FakeResponse::error(503, "DOWN"));
        PurchaseDetailDialog* dialog = t.openDetail();
        QVERIFY(dialog);
        clickOn(dialog, "pd-pay");
        // Waiting for the error first matters: checked straight after the click, the absence of a
        // dialog would prove nothing, as the answer might still be on its way.
        QTRY_COMPARE(t.stock.error(), StockError::generic);
        QVERIFY(!openDialog<PaymentDialog>(PaymentDialog::testKey));
        QVERIFY(dialog->isVisible());
        // The button stays, so the user can try again without reopening the invoice.
        QVERIFY(visibleIn(dialog, "pd-pay"));
    }

    // The scroll bar's room is at the end of the line in both directions.
    void theScrollKeepsRoomAtTheEndOfTheLine()
    {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            auto* content = new QWidget;
            VisibleScroll scroll(content);
            // The direction is set after construction, so the margins must follow a later change
            // and not just the direction at creation.
            scroll.setLayoutDirection(direction);
            const QMargins margins = content->contentsMargins();
            QCOMPARE(direction == Qt::LeftToRight ? margins.right() : margins.left(), VisibleScroll::endRoom);
            // The opposite side must have no margin. Without this check, reserving room on both
            // sides would also pass.
            QCOMPARE(direction == Qt::LeftToRight ? margins.left() : margins.right(), 0);
            QCOMPARE(scroll.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
    }

    // The amounts of an invoice take the height of their figures, however much room the dialog
    // has below its content.
    void theAmountsLeaveNoBlankUnderThem_data()
    {
        QTest::addColumn<bool>("statement");
        QTest::newRow("the invoice's detail") << false;
        QTest::newRow("an open invoice of the statement") << true;
    }
    void theAmountsLeaveNoBlankUnderThem()
    {
        QFETCH(bool, statement);
        DebtsRig t;
        // The two helpers return different dialog types; the cast gives the conditional a common
        // one. Only the chosen helper runs, so a single dialog is opened.
        QDialog* dialog = statement ? static_cast<QDialog*>(t.openStatement()) : t.openDetail();
        QVERIFY(dialog);
        // Stretching the dialog to the screen's height creates the spare room that a layout could
        // hand to the amounts; at its natural height there might be none to hand out.
        dialog->resize(dialog->width(), dialog->screen()->availableGeometry().height());
        // The statement can list several open invoices, each with its own total, so every match is
        // measured.
        const QList<BidiText*> totals = dialog->findChildren<BidiText*>("inv-total");
        QVERIFY(!totals.isEmpty());
        for (const BidiText* total : totals) {
            QWidget* amounts = total->parentWidget();
            // A widget's height is meaningful only once the layout has run, so the measuring waits
            // for it.
            QTRY_VERIFY(amounts->height() > 0);
            int bottom = 0;
            for (const QWidget* figure : amounts->findChildren<QWidget*>())
                bottom = std::max(bottom, figure->geometry().bottom());
            // `bottom()` is top plus height less one, so a figure at 30 with height 30 ends at 59,
            // and a block 60 high leaves 1. Up to 4 pixels are allowed, and the message prints the
            // gap found.
            QVERIFY2(amounts->height() - bottom <= 4, qPrintable(QString::number(amounts->height() - bottom)));
        }
    }

    void theDebtsAndDialogsInEachLanguageAndTheme_data() { addScreenRows(); }

    void theDebtsAndDialogsInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The row's tag goes into the name of every picture, which keeps the languages and themes
        // apart.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        DebtsRig t{code, brightness};
        StatementDialog* statement = t.openStatement();
        QVERIFY(statement);
        QVERIFY(saveScreen(statement, "stock-statement-" + tag));
        clickOn(statement, "statement-pay");
        auto* payment = waitForDialog<PaymentDialog>(PaymentDialog::testKey);
        QVERIFY(payment);
        typeInto(payment, "payment-amount", "2000");
        find<QLineEdit>(payment, "payment-note")->setText(QStringLiteral("Espèces"));
        QVERIFY(saveScreen(payment, "stock-payment-" + tag));
        // Payment and statement are closed, the inner one first, before `openDetail` goes back to
        // the purchases view and clicks there.
        payment->reject();
        statement->reject();
        PurchaseDetailDialog* detail = t.openDetail();
        QVERIFY(detail);
        QVERIFY(saveScreen(detail, "stock-purchase-detail-" + tag));
    }
};

QTEST_MAIN(SupplierDebtsTest)
#include "supplier_debts_test.moc"
