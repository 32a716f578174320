// The stand-in's purchases must answer the real stock controller the way the platform does: the
// seeded invoices and debts, an invoice that brings its materials into stock and leaves a debt,
// the statement with its running balance, and payments oldest due first or to one invoice.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin_purchases.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace standin_purchases {

const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

// Runs a task to its end and returns its value, so a test can read like ordinary sequential code.
// T has to be named by the task, as the value is moved into the shared outcome first and copied
// out at the end.
template <class T> T outcomeOf(QCoro::Task<T> task)
{
    auto outcome = start(std::move(task));
    [&] { VM_AWAIT(outcome); }();
    // Checked before the value is touched: a failed task has none. Rethrowing passes the original
    // exception to the test.
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    return *outcome->value;
}

// For tasks without a result. An error is not passed on, so a caller that cares has to look at the
// controller's error(), as init() does.
void run(QCoro::Task<> task)
{
    auto outcome = start(std::move(task));
    [&] { VM_AWAIT(outcome); }();
}

// A day counted from the machine's local date, as ISO text. Such text sorts in date order, and
// negative offsets give past days.
QString day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(Qt::ISODate);
}

} // namespace standin_purchases

using namespace standin_purchases;

class StandinPurchasesTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;
    // The controller is built on this API, and the API on the rig's client, so the three are made
    // in that order and released in reverse.
    std::unique_ptr<StockApi> m_api;
    std::unique_ptr<StockController> m_stock;

    // Returns a reference into the controller's current list. A test that compares before and
    // after an invoice has to keep a copy, as the flour and salt below do.
    const StockMaterial& material(const QString& name) const
    {
        for (const StockMaterial& material : m_stock->list()->items) {
            if (material.name == name)
                return material;
        }
        // qFatal ends the program, so no value has to be returned here.
        qFatal("no material %s", qPrintable(name));
    }

    // Null means that the supplier is not among those owed money. The pointer leads into the
    // controller's payables, so look it up again after each purchase or payment.
    const PayableSupplier* owed(const QString& supplierId) const
    {
        for (const PayableSupplier& supplier : m_stock->payables().suppliers) {
            if (supplier.id == supplierId)
                return &supplier;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        QVERIFY(m_rig->signIn());
        m_api = std::make_unique<StockApi>(m_rig->client);
        m_stock = std::make_unique<StockController>(*m_api, kRestaurant, 1h);
        // The accessors show what the controller last loaded, so the materials and the purchases
        // are fetched before any test reads them.
        run(m_stock->refresh());
        run(m_stock->loadPurchases());
        QVERIFY(m_stock->list());
        // run() drops errors, so this is where a failed load would be noticed.
        QCOMPARE(m_stock->error(), StockError::none);
    }

    void cleanup()
    {
        // The reverse of the order in init(): each object is released before the one it was built
        // on.
        m_stock.reset();
        m_api.reset();
        m_rig.reset();
    }

    void seedsAMonthOfInvoicesSomeOwed()
    {
        const QList<PurchaseRow>& purchases = m_stock->purchases();
        QVERIFY(purchases.size() >= 6);
        // The newest come first, and several invoices may share a day.
        for (qsizetype i = 1; i < purchases.size(); ++i)
            QVERIFY(purchases[i - 1].date >= purchases[i].date);
        const Payables& payables = m_stock->payables();
        QVERIFY(payables.totalMinor > 0);
        QVERIFY(payables.overdueMinor > 0);
        const PayableSupplier* mill = owed("sup-moulin");
        QVERIFY(mill);
        // All that is owed to this supplier is past its date, which the payment test relies on to
        // find an overdue invoice.
        QCOMPARE(mill->overdueMinor, mill->balanceMinor);
        // The next due date may lie in the past: it is that of the earliest invoice still owed.
        QCOMPARE(mill->nextDueDate, std::optional<QString>(day(-4)));
        // Paid in full at recording: owed nothing.
        QVERIFY(!owed("sup-boissons"));
        QVERIFY(!owed("sup-emballage"));
        // The dairy's statement: its invoice, the part paid at recording, the cash paid since.
        const std::optional<SupplierStatement> dairy = outcomeOf(m_stock->loadStatement("sup-laiterie"));
        QVERIFY(dairy);
        QCOMPARE(dairy->lines.size(), 3);
        QCOMPARE(dairy->lines.last().note, std::optional<QString>("Espèces"));
        // Each line carries the balance after it, so the last one must agree with the statement's
        // own balance.
        QCOMPARE(dairy->lines.last().balanceMinor, dairy->balanceMinor);
        QCOMPARE(dairy->open.size(), 1);
        QVERIFY(!dairy->open.first().overdue);
    }

    // Bags become grams by the material's factor; the stock rises, the cost follows the method,
    // the log says PURCHASE; the rest is owed to the supplier and due on its date.
    void anInvoiceOnCreditRaisesStockAndLeavesADebt()
    {
        // With the method LAST the cost becomes the new invoice's price, which makes the figure
        // below exact. The test of the average cost leaves the seeded method alone.
        QVERIFY(outcomeOf(m_stock->saveSettings(false, "LAST", 3, 1)));
        const StockMaterial flour = material("Farine T55");
        const qint64 owedBefore = owed("sup-moulin")->balanceMinor;
        // Two bags at 200000 each and 500 base units at 3 each, with 100000 paid now and the rest
        // due in ten days.
        QVERIFY(outcomeOf(m_stock->createPurchase(
            day(0), day(10), "F-100",
            {PurchaseLine{flour.id, 2, "PURCHASE", 200000}, PurchaseLine{material("Sel").id, 500, "BASE", 3}}, 100000,
            QStringLiteral("sup-moulin"))));
        const StockMaterial after = material("Farine T55");
        // A bag is 25000 g, so two of them add 50000.
        QCOMPARE(after.onHand, flour.onHand + 50000);
        // The cost is in millionths of a minor unit per gram: 200000 / 25000 = 8, stored as
        // 8000000.
        QCOMPARE(after.unitCostMicro, qint64(8000000)); // 2000 DA the 25 kg bag
        const QList<Movement> log = outcomeOf(m_stock->loadMovements(flour.id));
        // The movements start with the newest, so the invoice's own entry is first.
        QCOMPARE(log.first().kind, QStringLiteral("PURCHASE"));
        QCOMPARE(log.first().delta, qint64(50000));

        const qint64 total = 2 * 200000 + 500 * 3;
        // 400000 for flour and 1500 for salt make 401500; less the 100000 paid, the debt grows by
        // 301500.
        QCOMPARE(owed("sup-moulin")->balanceMinor, owedBefore + total - 100000);
        QCOMPARE(m_stock->purchases().first().invoiceNo, std::optional<QString>("F-100"));
        QCOMPARE(m_stock->purchases().first().paidMinor, std::optional<qint64>(100000));
        const QString id = m_stock->purchases().first().id;
        const std::optional<PurchaseDetail> detail = outcomeOf(m_stock->loadPurchaseDetail(id));
        QVERIFY(detail);
        QCOMPARE(detail->remainingMinor, total - 100000);
        QCOMPARE(detail->dueDate, std::optional<QString>(day(10)));
        // The detail keeps both views of the line: the quantity in base units and the unit in
        // which it was entered.
        QCOMPARE(detail->lines.first().qtyBase, qint64(50000));
        QCOMPARE(detail->lines.first().enteredUnit, QStringLiteral("PURCHASE"));
        const std::optional<SupplierStatement> statement = outcomeOf(m_stock->loadStatement("sup-moulin"));
        QCOMPARE(statement->balanceMinor, owed("sup-moulin")->balanceMinor);
        QCOMPARE(statement->lines.last().balanceMinor, statement->balanceMinor);
        QVERIFY(std::any_of(statement->open.cbegin(), statement->open.cend(),
                            [&id](const OpenInvoice& invoice) { return invoice.id == id && !invoice.overdue; }));
    }

    void theAverageCostWeighsWhatIsOnHand()
    {
        const StockMaterial salt = material("Sel");
        // With neither a supplier nor a paid sum the purchase leaves no debt and is accepted,
        // unlike a paid sum of 0 without a supplier.
        QVERIFY(
            outcomeOf(m_stock->createPurchase(day(0), std::nullopt, std::nullopt,
                                              {PurchaseLine{salt.id, 4000, "BASE", 10}}, std::nullopt, std::nullopt)));
        const qint64 cost = *material("Sel").unitCostMicro;
        // The average must lie strictly between the old cost and the new price, 10 per unit or
        // 10000000 millionths.
        QVERIFY(cost > *salt.unitCostMicro && cost < 10000000);
        // Adding half the divisor rounds to the nearest instead of down. With 1000 on hand at
        // 5000000, the sum is 5000000000 + 40000000000 over 5000 units, which gives 9000000.
        QCOMPARE(cost, (*salt.unitCostMicro * salt.onHand + qint64(40000) * 1000000 + (salt.onHand + 4000) / 2) /
                           (salt.onHand + 4000));
    }

    void paymentsGoToTheOldestDueFirstOrToOneInvoice()
    {
        // Nothing is paid on this invoice and it is due in twenty days, so it comes after the
        // seeded one, which is already overdue.
        QVERIFY(outcomeOf(m_stock->createPurchase(day(0), day(20), std::nullopt,
                                                  {PurchaseLine{material("Semoule fine").id, 1, "PURCHASE", 95000}}, 0,
                                                  QStringLiteral("sup-moulin"))));
        std::optional<SupplierStatement> statement = outcomeOf(m_stock->loadStatement("sup-moulin"));
        QCOMPARE(statement->open.size(), 2);
        // Copies, because the statement they come from is replaced after the payment.
        const OpenInvoice oldest = statement->open.first();
        const OpenInvoice newest = statement->open.last();
        QVERIFY(oldest.overdue);
        // Exactly what the oldest owes settles it, and touches nothing else.
        QVERIFY(outcomeOf(m_stock->paySupplier("sup-moulin", oldest.remainingMinor, day(0), "Chèque", std::nullopt)));
        statement = outcomeOf(m_stock->loadStatement("sup-moulin"));
        QCOMPARE(statement->open.size(), 1);
        QCOMPARE(statement->open.first().id, newest.id);
        QCOMPARE(statement->open.first().remainingMinor, newest.remainingMinor);
        QCOMPARE(statement->lines.last().type, QStringLiteral("PAYMENT"));
        QCOMPARE(statement->lines.last().note, std::optional<QString>("Chèque"));
        // The supplier is still found here only because the newer invoice remains unpaid.
        QCOMPARE(owed("sup-moulin")->overdueMinor, 0);
        QCOMPARE(outcomeOf(m_stock->loadPurchaseDetail(oldest.id))->remainingMinor, 0);

        // To one invoice; more than it owes is refused.
        QVERIFY(
            !outcomeOf(m_stock->paySupplier("sup-moulin", newest.remainingMinor + 1, day(0), std::nullopt, newest.id)));
        // A refused payment returns false and leaves its reason in error().
        QCOMPARE(m_stock->error(), StockError::invalid);
        QVERIFY(outcomeOf(m_stock->paySupplier("sup-moulin", 5000, day(0), std::nullopt, newest.id)));
        const std::optional<PurchaseDetail> detail = outcomeOf(m_stock->loadPurchaseDetail(newest.id));
        // Measured from the amount before the refused attempt, so it also shows that the refusal
        // took nothing.
        QCOMPARE(detail->remainingMinor, newest.remainingMinor - 5000);
        QCOMPARE(detail->payments.last().amountMinor, 5000);
        // The recent purchases owe what the detail owes, the payments made since counted.
        const QList<PurchaseRow>& rows = m_stock->purchases();
        const auto row =
            std::find_if(rows.cbegin(), rows.cend(), [&](const PurchaseRow& r) { return r.id == newest.id; });
        QVERIFY(row != rows.cend());
        QCOMPARE(row->owedMinor(), detail->remainingMinor);
    }

    // Filled before init() has signed in, so the rows cannot know a real material id and write
    // "mat-1" in its place.
    void refusesWhatThePlatformRefuses_data()
    {
        QTest::addColumn<QJsonObject>("body");
        // One unit at 5 with nothing paid leaves 5 owed, and no supplier to owe it to.
        QTest::newRow("a debt without supplier") << QJsonObject{
            {"supplierId", QJsonValue()},
            {"date", day(0)},
            {"invoiceNo", QJsonValue()},
            {"paidMinor", 0},
            {"lines",
             QJsonArray{QJsonObject{{"materialId", "mat-1"}, {"qty", 1}, {"unit", "BASE"}, {"unitPriceMinor", 5}}}}};
        // The total is 1 × 5 = 5, so 6 is one more than can be paid.
        QTest::newRow("paid above the total") << QJsonObject{
            {"supplierId", "sup-moulin"},
            {"date", day(0)},
            {"paidMinor", 6},
            {"lines",
             QJsonArray{QJsonObject{{"materialId", "mat-1"}, {"qty", 1}, {"unit", "BASE"}, {"unitPriceMinor", 5}}}}};
        QTest::newRow("a day that does not exist") << QJsonObject{
            {"supplierId", QJsonValue()},
            {"date", "2026-13-45"},
            {"lines",
             QJsonArray{QJsonObject{{"materialId", "mat-1"}, {"qty", 1}, {"unit", "BASE"}, {"unitPriceMinor", 5}}}}};
        QTest::newRow("an unknown material") << QJsonObject{
            {"supplierId", QJsonValue()},
            {"date", day(0)},
            {"lines",
             QJsonArray{QJsonObject{{"materialId", "nope"}, {"qty", 1}, {"unit", "BASE"}, {"unitPriceMinor", 5}}}}};
    }

    void refusesWhatThePlatformRefuses()
    {
        QFETCH(QJsonObject, body);
        // "mat-1" stands for a material of this restaurant.
        QJsonArray lines = body.value("lines").toArray();
        QJsonObject first = lines.first().toObject();
        if (first.value("materialId") == QJsonValue("mat-1"))
            first.insert("materialId", material("Sel").id);
        // QJsonArray and QJsonObject hand out copies, so the changed line is put back into the
        // array, and the array into the body.
        lines[0] = first;
        body.insert("lines", lines);
        const int before = int(m_stock->purchases().size());
        auto refused = start(m_rig->client.postJson(
            QStringLiteral("/organizations/%1/stock/purchases").arg(kRestaurant), QJsonValue(body)));
        VM_AWAIT(refused);
        QCOMPARE(refused->errorAs<ApiException>()->status(), 400);
        // The controller took no part in the request, so its list has to be loaded again before
        // the count can show a purchase kept by mistake.
        run(m_stock->loadPurchases());
        QCOMPARE(int(m_stock->purchases().size()), before);
    }
};

QTEST_GUILESS_MAIN(StandinPurchasesTest)
#include "standin_purchases_test.moc"
