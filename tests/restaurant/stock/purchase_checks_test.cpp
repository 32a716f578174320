// What the purchase and payment dialogs let through, on what was typed: the checks in their order,
// the request they give, the scanned lines, and the cost per unit of an invoice's line.
#include "velmora_restaurant/stock/domain/payment_draft.h"
#include "velmora_restaurant/stock/domain/purchase_draft.h"

#include <QtTest>

#include <limits>

using namespace velmora;

namespace {

// A null `material` leaves `materialId` unset, which is how a line with nothing picked looks. The
// quantity and the price stay raw text, so reading them is left to the checks under test.
PurchaseDraftLine line(const char* material, const char* qty, const char* price, bool base = false)
{
    PurchaseDraftLine typed;
    if (material)
        typed.materialId = QString::fromLatin1(material);
    typed.baseUnit = base;
    typed.qty = QString::fromLatin1(qty);
    typed.price = QString::fromLatin1(price);
    return typed;
}

// Flour: 2 bags at 1 800 DA, oil: 500 ml at 0,50 DA: 3 850 DA in all.
PurchaseDraft invoice(const char* supplier, const char* paid, const char* due)
{
    PurchaseDraft draft;
    // A null supplier leaves the optional unset, which is not the same as holding an empty id.
    if (supplier)
        draft.supplierId = QString::fromLatin1(supplier);
    draft.date = QStringLiteral("2026-03-14");
    draft.paid = QString::fromLatin1(paid);
    draft.dueDate = QString::fromLatin1(due);
    // 2 x 180000 plus 500 x 50 is 385000 minor units, the figure the rows below build on. The
    // spaces around 500 and the comma in 0,50 also take trimming and decimal reading through the
    // tests that use this invoice.
    draft.lines = {line("flour", "2", "1800"), line("oil", " 500 ", "0,50", true)};
    return draft;
}

// The two rests, 100000 and 50000, add up to the balance of 150000. Since the three figures
// differ, a limit taken from the wrong one shows up in the payment tests.
SupplierStatement twoOpenInvoices()
{
    SupplierStatement statement;
    statement.balanceMinor = 150000;
    statement.open = {OpenInvoice{{"p-old", "2026-02-01", 200000, 100000, 100000, {}, {}}, true},
                      OpenInvoice{{"p-new", "2026-03-01", 50000, 0, 50000, {}, {}}, false}};
    return statement;
}

} // namespace

// Table columns carry their values through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace above.
Q_DECLARE_METATYPE(PurchaseDraft)
Q_DECLARE_METATYPE(PurchaseRequest)

class PurchaseChecksTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before `savingAPurchase` and runs that test once per row. An empty
    // `refused` means a request is expected; in a refused row the last two columns are
    // placeholders that are not compared.
    void savingAPurchase_data()
    {
        QTest::addColumn<PurchaseDraft>("draft");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<std::optional<qint64>>("paid");
        QTest::addColumn<std::optional<QString>>("due");

        // The stream operator checks a value's type against its column, so an absent value needs a
        // typed optional; a bare `std::nullopt` would not match.
        const std::optional<qint64> none;
        const std::optional<QString> noDue;
        // An empty paid field creates no debt, so the due date is dropped although the row gives a
        // valid one.
        QTest::newRow("paid empty: no paid, no due") << invoice("s1", "", "2026-04-01") << "" << none << noDue;
        // 3850 reads as 385000, exactly the total. Nothing is owed, so the missing supplier is
        // accepted and the due date is dropped.
        QTest::newRow("paid equal to the total")
            << invoice(nullptr, "3850", "2026-04-01") << "" << std::optional<qint64>(385000) << noDue;
        // A typed 0 is not the same as an empty field: the whole 385000 is owed, and the due date
        // is kept, trimmed.
        QTest::newRow("paid 0 with a supplier keeps the due date")
            << invoice("s1", "0", " 2026-04-01 ") << "" << std::optional<qint64>(0)
            << std::optional<QString>("2026-04-01");
        // One decimal counts as tenths: 1000,5 is 100050, not 100005. A debt may go without a due
        // date.
        QTest::newRow("a debt without due date")
            << invoice("s1", "1000,5", "") << "" << std::optional<qint64>(100050) << noDue;
        // 10000 paid of 385000 leaves 375000 owed to nobody. This case has its own key, apart from
        // the general `invalid_input`.
        QTest::newRow("partial without supplier")
            << invoice(nullptr, "100", "") << "debt_need_supplier" << none << noDue;
        // 385001 against 385000: a single centime too much is refused.
        QTest::newRow("paid above the total") << invoice("s1", "3850,01", "") << "invalid_input" << none << noDue;
        QTest::newRow("paid with three decimals") << invoice("s1", "10,005", "") << "invalid_input" << none << noDue;
        QTest::newRow("paid above a billion dinars")
            << invoice("s1", "1000000000,01", "") << "invalid_input" << none << noDue;
        // Read with the next row: the form of the due date matters once something is owed, and is
        // not looked at otherwise.
        QTest::newRow("a malformed due date with a debt")
            << invoice("s1", "0", "2026-4-1") << "invalid_input" << none << noDue;
        QTest::newRow("a malformed due date without a debt is ignored")
            << invoice("s1", "", "soon") << "" << none << noDue;

        // The base draft passes as it stands: a supplier, nothing typed as paid, no due date. The
        // one change a row makes is therefore what decides its result. The draft is built anew on
        // each call, so rows do not affect each other.
        auto changed = [](auto change) {
            PurchaseDraft draft = invoice("s1", "", "");
            change(draft);
            return draft;
        };
        // The check is on the form, four digits, two and two, and not on the calendar, so a day
        // that does not exist goes through.
        QTest::newRow("month 13 day 45 has the right form")
            << changed([](PurchaseDraft& d) { d.date = "2026-13-45"; }) << "" << none << noDue;
        QTest::newRow("a one-digit month")
            << changed([](PurchaseDraft& d) { d.date = "2026-3-07"; }) << "invalid_input" << none << noDue;
        // A day is typed as the platform takes it: a day written day first is refused, the due
        // date too.
        QTest::newRow("a day typed day first")
            << changed([](PurchaseDraft& d) { d.date = "14/03/2026"; }) << "invalid_input" << none << noDue;
        // The paid 0 is needed here: without a debt the due date would be ignored and the row
        // would pass.
        QTest::newRow("a due date typed day first") << changed([](PurchaseDraft& d) {
            d.paid = "0";
            d.dueDate = "01/04/2026";
        }) << "invalid_input" << none << noDue;
        QTest::newRow("a day with dashes day first")
            << changed([](PurchaseDraft& d) { d.date = "14-03-2026"; }) << "invalid_input" << none << noDue;
        // The change is on the second line, so a check that stopped after the first would miss it.
        QTest::newRow("a line without material")
            << changed([](PurchaseDraft& d) { d.lines[1].materialId.reset(); }) << "invalid_input" << none << noDue;
        QTest::newRow("quantity 0") << changed([](PurchaseDraft& d) { d.lines[0].qty = "0"; }) << "invalid_input"
                                    << none << noDue;
        QTest::newRow("a negative quantity")
            << changed([](PurchaseDraft& d) { d.lines[0].qty = "-2"; }) << "invalid_input" << none << noDue;
        // Prices take a decimal comma, quantities do not: they are whole numbers in either unit.
        QTest::newRow("a decimal quantity")
            << changed([](PurchaseDraft& d) { d.lines[0].qty = "2,5"; }) << "invalid_input" << none << noDue;
        QTest::newRow("a quantity above a billion")
            << changed([](PurchaseDraft& d) { d.lines[0].qty = "1000000001"; }) << "invalid_input" << none << noDue;
        // The ceiling itself is accepted. The total is then 1000000000 x 180000 + 25000, about
        // 1.8e14, well within 64 bits.
        QTest::newRow("a billion is the most")
            << changed([](PurchaseDraft& d) { d.lines[0].qty = "1000000000"; }) << "" << none << noDue;
        QTest::newRow("an empty price") << changed([](PurchaseDraft& d) { d.lines[0].price = ""; }) << "invalid_input"
                                        << none << noDue;
        QTest::newRow("a price with three decimals")
            << changed([](PurchaseDraft& d) { d.lines[0].price = "1,005"; }) << "invalid_input" << none << noDue;
        QTest::newRow("a price above a million dinars")
            << changed([](PurchaseDraft& d) { d.lines[0].price = "1000000,01"; }) << "invalid_input" << none << noDue;
        // A price of 0 is a valid price, while an empty one is refused; the two must not be read
        // alike.
        QTest::newRow("a price of 0") << changed([](PurchaseDraft& d) { d.lines[0].price = "0"; }) << "" << none
                                      << noDue;
        // Each line at its ceiling: a hundred of them add up beyond 64 bits.
        QTest::newRow("a total beyond 64 bits") << changed([](PurchaseDraft& d) {
            // A line at both ceilings is 1e9 x 1e8 = 1e17 minor units. A signed 64-bit sum holds
            // 92 of them and overflows at the 93rd, so each line is valid by itself and the sum is
            // what gets refused.
            d.lines.clear();
            for (int i = 0; i < 100; ++i)
                d.lines.append(line("flour", "1000000000", "1000000"));
        }) << "invalid_input" << none << noDue;
    }

    void savingAPurchase()
    {
        QFETCH(PurchaseDraft, draft);
        QFETCH(QString, refused);
        QFETCH(std::optional<qint64>, paid);
        QFETCH(std::optional<QString>, due);
        const PurchaseCheck checked = checkPurchase(draft);
        // `std::get` throws when the variant holds the other alternative, so a request given where
        // a refusal is expected cannot slip through this branch.
        if (!refused.isEmpty()) {
            QCOMPARE(std::get<PurchaseRefusal>(checked).key, refused);
            return;
        }
        // Checked before `std::get`, so that an unexpected refusal fails this row as a plain
        // assertion instead of an exception.
        QVERIFY(std::holds_alternative<PurchaseRequest>(checked));
        const PurchaseRequest& request = std::get<PurchaseRequest>(checked);
        QCOMPARE(request.paidMinor, paid);
        QCOMPARE(request.dueDate, due);
        QCOMPARE(request.supplierId, draft.supplierId);
        QCOMPARE(request.lines.size(), draft.lines.size());
    }

    // The lines as sent: whole quantities, the unit of the segment, prices in minor units; the
    // invoice number trimmed or none.
    void theRequestCarriesTheLinesAsTyped()
    {
        PurchaseDraft draft = invoice("s1", "", "");
        draft.invoiceNo = QStringLiteral("  F-12 ");
        const PurchaseRequest request = std::get<PurchaseRequest>(checkPurchase(draft));
        // 1800 becomes 180000 and 0,50 becomes 50. The outer parentheses keep the macro from
        // splitting the braced list at its commas.
        QCOMPARE(request.lines, (QList<PurchaseLine>{{"flour", 2, "PURCHASE", 180000}, {"oil", 500, "BASE", 50}}));
        QCOMPARE(request.invoiceNo, std::optional<QString>("F-12"));
        QCOMPARE(request.date, QStringLiteral("2026-03-14"));
        draft.date = QStringLiteral(" 2026-03-04 ");
        QCOMPARE(std::get<PurchaseRequest>(checkPurchase(draft)).date, QStringLiteral("2026-03-04"));
        // An invoice number of spaces alone counts as none: the optional is unset and does not
        // hold an empty string.
        draft.invoiceNo = QStringLiteral("   ");
        QVERIFY(!std::get<PurchaseRequest>(checkPurchase(draft)).invoiceNo);
    }

    // The shown total counts a line that does not read as 0; the unit does not enter it.
    void theTotalFollowsTheLines()
    {
        PurchaseDraft draft = invoice("s1", "", "");
        QCOMPARE(draftTotal(draft), std::optional<qint64>(385000));
        // Three decimals do not read as a price, so the oil counts as 0: 385000 - 25000 = 360000.
        // `checkPurchase` refuses the same text, while the shown total carries on with the other
        // line.
        draft.lines[1].price = QStringLiteral("1,005");
        QCOMPARE(draftTotal(draft), std::optional<qint64>(360000));
        draft.lines[1].baseUnit = false;
        QCOMPARE(draftTotal(draft), std::optional<qint64>(360000));
        // 100 x 1e17 goes past 64 bits. The result is then an empty optional, not a wrapped
        // number.
        draft.lines = QList<PurchaseDraftLine>(100, line("flour", "1000000000", "1000000"));
        QVERIFY(!draftTotal(draft));
    }

    void scannedMaterialsFillTheFirstEmptyLineThenAppend()
    {
        // The order of the search is what this test holds: first a line that already has the
        // material, then the first line without one, and only then a new line at the end.
        QList<PurchaseDraftLine> lines{PurchaseDraftLine{}};
        placeScanned(lines, QStringLiteral("cola"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].materialId, std::optional<QString>("cola"));
        // The one line is taken by cola, so rice gets a new one, in the purchase unit and with
        // blank fields still to be typed.
        placeScanned(lines, QStringLiteral("rice"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1].materialId, std::optional<QString>("rice"));
        QVERIFY(!lines[1].baseUnit);
        QVERIFY(lines[1].qty.isEmpty() && lines[1].price.isEmpty());
        // Already on a line: nothing moves, even with an empty line further down.
        lines.append(PurchaseDraftLine{});
        placeScanned(lines, QStringLiteral("cola"));
        QCOMPARE(lines.size(), 3);
        QVERIFY(!lines[2].materialId);
        // The empty third line left by the repeated scan is filled now; no fourth line is added.
        placeScanned(lines, QStringLiteral("oil"));
        QCOMPARE(lines[2].materialId, std::optional<QString>("oil"));
    }

    void payingASupplier_data()
    {
        QTest::addColumn<std::optional<QString>>("purchase");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<qint64>("sent");

        // Left unset, the payment names no invoice and its limit is the whole balance, 150000.
        const std::optional<QString> oldest;
        const std::optional<QString> newer(QStringLiteral("p-new"));
        QTest::newRow("12,5 is 1250") << oldest << "12,5"
                                      << "2026-03-14"
                                      << "" << qint64(1250);
        // The limit itself may be paid: 1500 is exactly 150000. The next row goes over by one
        // centime.
        QTest::newRow("the whole balance") << oldest << "1500"
                                           << "2026-03-14"
                                           << "" << qint64(150000);
        QTest::newRow("above the balance") << oldest << "1500,01"
                                           << "2026-03-14"
                                           << "debt_too_much" << qint64(0);
        QTest::newRow("one invoice's rest") << newer << "500"
                                            << "2026-03-14"
                                            << "" << qint64(50000);
        // 60000 is within the balance of 150000 but above the 50000 left on p-new: once an invoice
        // is named, its own rest is the limit.
        QTest::newRow("above that invoice's rest") << newer << "600"
                                                   << "2026-03-14"
                                                   << "debt_too_much" << qint64(0);
        // Unlike the paid field of a purchase, where 0 means all on credit, a payment of 0 is
        // refused.
        QTest::newRow("0") << oldest << "0"
                           << "2026-03-14"
                           << "invalid_input" << qint64(0);
        QTest::newRow("0,00") << oldest << "0,00"
                              << "2026-03-14"
                              << "invalid_input" << qint64(0);
        QTest::newRow("not a number") << oldest << "abc"
                                      << "2026-03-14"
                                      << "invalid_input" << qint64(0);
        QTest::newRow("spaces around the date") << oldest << "10"
                                                << "  2026-03-14 "
                                                << "" << qint64(1000);
        QTest::newRow("a one-digit month") << oldest << "10"
                                           << "2025-3-7"
                                           << "invalid_input" << qint64(0);
        QTest::newRow("day first") << oldest << "10"
                                   << "14/03/2026"
                                   << "invalid_input" << qint64(0);
        // The amount is checked before the date.
        QTest::newRow("too much and a bad date") << oldest << "2000"
                                                 << "x"
                                                 << "debt_too_much" << qint64(0);
    }

    void payingASupplier()
    {
        QFETCH(std::optional<QString>, purchase);
        QFETCH(QString, amount);
        QFETCH(QString, date);
        QFETCH(QString, refused);
        QFETCH(qint64, sent);
        // The note is two spaces, so the rows that pass also check that a blank note is sent as
        // none.
        const PaymentCheck checked = checkPayment(twoOpenInvoices(), purchase, amount, date, QStringLiteral("  "));
        if (!refused.isEmpty()) {
            QCOMPARE(std::get<QString>(checked), refused);
            return;
        }
        const PaymentRequest& payment = std::get<PaymentRequest>(checked);
        QCOMPARE(payment, (PaymentRequest{sent, QStringLiteral("2026-03-14"), std::nullopt, purchase}));
    }

    void thePaymentStartsOnAnOpenInvoiceOnly()
    {
        const SupplierStatement statement = twoOpenInvoices();
        QCOMPARE(openInvoiceChoice(statement, QStringLiteral("p-old")), std::optional<QString>("p-old"));
        // p-paid is not among the open invoices. An id that is not found gives the same empty
        // choice as no id at all.
        QVERIFY(!openInvoiceChoice(statement, QStringLiteral("p-paid")));
        QVERIFY(!openInvoiceChoice(statement, std::nullopt));
        QCOMPARE(paymentLimit(statement, std::nullopt), qint64(150000));
        QCOMPARE(paymentLimit(statement, QStringLiteral("p-old")), qint64(100000));
        const PaymentRequest noted = std::get<PaymentRequest>(
            checkPayment(statement, std::nullopt, "1", "2026-03-14", QStringLiteral(" cash ")));
        QCOMPARE(noted.note, std::optional<QString>("cash"));
    }

    void theCostPerUnitOfALine_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("qtyBase");
        QTest::addColumn<qint64>("cost");
        // The cost is in millionths of a minor unit: 1000 x 1000000 / 3 = 333333333.33, which
        // rounds down. The next row gives 666666666.67 and rounds up.
        QTest::newRow("3 pieces for 10 DA") << qint64(1000) << qint64(3) << qint64(333333333);
        QTest::newRow("rounded to the nearest") << qint64(2000) << qint64(3) << qint64(666666667);
        // Zero and negative quantities give a cost of 0, so there is no division by zero and no
        // negative cost.
        QTest::newRow("no quantity") << qint64(1000) << qint64(0) << qint64(0);
        QTest::newRow("a negative quantity") << qint64(1000) << qint64(-5) << qint64(0);
        // The largest total times a million does not fit, so the result stops at the largest value
        // instead of wrapping.
        QTest::newRow("a total far beyond 64 bits once in millionths")
            << std::numeric_limits<qint64>::max() << qint64(1) << std::numeric_limits<qint64>::max();
        // The product needs more than 64 bits, yet the quotient fits: 9223372036854775807 x
        // 1000000 / 1000000000000 is 9223372036854.78, rounded to 9223372036855. Stopping at the
        // maximum before dividing would give a wrong cost.
        QTest::newRow("the largest total over many units")
            << std::numeric_limits<qint64>::max() << qint64(1000000000000) << qint64(9223372036855);
    }

    void theCostPerUnitOfALine()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, qtyBase);
        QFETCH(qint64, cost);
        QCOMPARE(lineUnitCostMicro(total, qtyBase), cost);
    }
};

// The checks need no widgets, so the test runs on a core application without a display. The moc
// file is included because the `Q_OBJECT` class is declared in this source file.
QTEST_GUILESS_MAIN(PurchaseChecksTest)
#include "purchase_checks_test.moc"
