// The stand-in's finance figures as the program reads them: the summary, analytics and customers
// of a period agree with each other and with the sales report, the previous period is the one
// before, only the owner sees costs and profit, and a restaurant without recipes has no cost.
// (The stand-in's other restaurant is on the free plan, whose reports are locked.)
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin_finance.h"
#include "tools/standin/standin_finance_figures.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/domain/aggregate_sales.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kFiguresDemo = QStringLiteral("org_dar_el_bahdja");

// Adds an hour to UTC before taking the date, so a day begins at 23:00 UTC: at 23:30 UTC on 1
// March, figuresDay(0) is already 2 March. Ranges built from it move with the day of the run.
QString figuresDay(int daysFromToday)
{
    return QDateTime::currentDateTimeUtc().addSecs(3600).date().addDays(daysFromToday).toString(Qt::ISODate);
}

// The base is built before the member, so the client that the API is built on already exists.
struct FiguresStandinRig : StandinRig
{
    ReportsApi api{client};
};

} // namespace

class StandinFiguresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks sums and identities between the reports instead of fixed amounts, because the range
    // moves with today and no amount can be written down in advance.
    void figuresAgree()
    {
        FiguresStandinRig rig;
        QVERIFY(rig.signIn());
        // Both ends count, so -13 to -1 is 13 days, the number of days the series must have.
        const QString from = figuresDay(-13);
        const QString to = figuresDay(-1);
        // The last argument asks for the comparison with the period before. The checks on previous
        // and changes further down depend on it.
        const FinanceSummary summary = rig.run(rig.api.summary(kFiguresDemo, from, to, true));
        const SalesReport sales = rig.run(rig.api.salesReport(kFiguresDemo, from, to, "day"));
        const PeriodTotals& now = summary.current;
        QVERIFY(summary.canSeeProfit);
        QCOMPARE(now.ordersCount, sales.totals.ordersCount);
        QCOMPARE(now.salesMinor, sales.totals.salesMinor);
        QCOMPARE(summary.series.size(), 13);
        qint64 seriesSales = 0;
        for (const FinanceSummary::SeriesDay& day : summary.series)
            seriesSales += day.salesMinor;
        QCOMPARE(seriesSales, now.salesMinor);
        const Channels& c = now.channels;
        // The channels split the same orders in two ways. In store plus online carries all the
        // sales; table, pickup and delivery carry all the orders, with table split again into QR
        // and staff. The pos channel belongs to neither sum, so it is only checked to be in use.
        QCOMPARE(c.inStore.salesMinor + c.online.salesMinor, now.salesMinor);
        QCOMPARE(c.table.ordersCount + c.pickup.ordersCount + c.delivery.ordersCount, now.ordersCount);
        QCOMPARE(c.qrTable.ordersCount + c.staffTable.ordersCount, c.table.ordersCount);
        QVERIFY(c.pos.ordersCount > 0);
        // The cost must be present before the next check dereferences it; a failed QVERIFY leaves
        // the test here.
        QVERIFY(now.cost.isEstimate() && now.cost.partial && now.cost.minor);
        // Net is sales less cost, commission, fines and expenses, plus the restaurant's own
        // delivery fees. Absent expenses count as 0.
        QCOMPARE(*now.netMinor, now.salesMinor - *now.cost.minor + now.ownDeliveryFeesMinor - now.commissionMinor -
                                    now.finesMinor - now.expensesMinor.value_or(0));
        QVERIFY(now.expensesByCategory && !now.expensesByCategory->isEmpty());
        QVERIFY(summary.previous);
        // The previous period has the same 13 days and ends the day before this one starts: -26 to
        // -14 against -13 to -1.
        QCOMPARE(*summary.previousPeriod, figuresDay(-26) + " – " + figuresDay(-14));
        QVERIFY(summary.changes && summary.changes->salesBp);

        const Analytics analytics = rig.run(rig.api.analytics(kFiguresDemo, from, to));
        QCOMPARE(analytics.channels.inStore, c.inStore);
        QCOMPARE(analytics.channels.online, c.online);
        // The hours and the matrix count placed orders, including those later rejected or
        // cancelled. They therefore add up to placedCount, while ordersCount is what remains once
        // those two groups are taken off.
        int hours = 0, cells = 0;
        for (const int count : analytics.hours)
            hours += count;
        for (const auto& row : analytics.matrix) {
            for (const int count : row)
                cells += count;
        }
        QCOMPARE(hours, analytics.rates.placedCount);
        QCOMPARE(cells, analytics.rates.placedCount);
        QCOMPARE(analytics.rates.placedCount - analytics.rates.rejectedCount - analytics.rates.cancelledCount,
                 now.ordersCount);
        QVERIFY(!analytics.topItems.isEmpty() && !analytics.categories.isEmpty());
        QVERIFY(analytics.topItems.first().quantity >= analytics.topItems.last().quantity);
        QVERIFY(!analytics.topItems.first().nameIn("ar").isEmpty());
        // Sales by category name the menu's sections, each once.
        QStringList categories;
        for (const Analytics::CategoryStat& category : analytics.categories)
            categories.append(category.category);
        QVERIFY2(categories.contains("Pizzas") && !categories.contains(QStringLiteral("\u2014")),
                 qPrintable(categories.join(", ")));
        // A set drops repeats, so equal sizes mean that no category is listed twice.
        QCOMPARE(QSet<QString>(categories.begin(), categories.end()).size(), categories.size());
        QVERIFY(analytics.prepAvgMinutes);

        const CustomersReport customers = rig.run(rig.api.customers(kFiguresDemo, from, to));
        int signups = 0;
        for (const auto& [day, count] : customers.signupsByDay)
            signups += count;
        QCOMPARE(signups, customers.signupsTotal);
        // The three sources split the signups without overlap, as new and returning split the
        // buyers.
        QCOMPARE(customers.signupsViaInviteQr + customers.signupsViaTableQr + customers.signupsOther, signups);
        QCOMPARE(customers.buyersNew + customers.buyersReturning, customers.buyersTotal);
        QVERIFY(!customers.topCustomers.isEmpty());
        // At least one top customer must have a phone but no name, so that a reader of the report
        // meets that case too.
        QVERIFY(std::any_of(customers.topCustomers.begin(), customers.topCustomers.end(),
                            [](const CustomersReport::TopCustomer& t) { return !t.name && t.phone; }));
    }

    // The sales report, the summary and the all-restaurants report give one average order: the
    // sales per order rounded to the nearest minor unit. Twenty ranges leave about one chance in a
    // million that no remainder reaches a half.
    void everyReportRoundsTheAverageOrderAlike()
    {
        FiguresStandinRig rig;
        QVERIFY(rig.signIn());
        // Starts -40 to -21 with a fixed end at -1 give ranges of 40 down to 21 days, each with
        // its own sales and order count and so its own remainder.
        for (int start = -40; start < -20; ++start) {
            const QString from = figuresDay(start);
            const QString to = figuresDay(-1);
            const SalesReport sales = rig.run(rig.api.salesReport(kFiguresDemo, from, to, "day"));
            const FinanceSummary summary = rig.run(rig.api.summary(kFiguresDemo, from, to, false));
            // A sum over one unnamed restaurant keeps that restaurant's totals, so a difference
            // below can come only from how the average is rounded.
            const AggregateTotals all = sumSales({RestaurantSales{{}, sales.totals}});
            // Without this, two absent averages would compare equal and the test would pass with
            // nothing checked.
            QVERIFY(all.avgOrderMinor());
            QCOMPARE(sales.totals.avgOrderMinor, all.avgOrderMinor());
            QCOMPARE(summary.current.avgOrderMinor, all.avgOrderMinor());
        }
    }

    // The manager may read the reports like the owner but gets no profit; the cashier is refused
    // outright.
    void onlyTheOwnerSeesProfit_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("status");
        QTest::newRow("owner") << "OWNER" << 200;
        QTest::newRow("manager") << "MANAGER" << 200;
        QTest::newRow("cashier") << "CASHIER" << 403;
    }
    void onlyTheOwnerSeesProfit()
    {
        QFETCH(QString, role);
        QFETCH(int, status);
        PlatformRig rig{ApiClient::Timing{}};
        rig.signIn();
        standin::StandinFinance finance;
        finance.install(
            rig.server, [](const QByteArray&) { return QStringLiteral("u1"); },
            [role](const QString&, const QString&) { return role; },
            [](const QString&) { return QList<QJsonObject>{}; });
        // Built on the finance object and so declared after it: locals are destroyed in reverse
        // order, which lets finance outlive it.
        standin::StandinFinanceFigures figures{finance};
        figures.install(rig.server);
        for (const char* resource : {"summary", "analytics", "customers"}) {
            auto read = start(rig.client.getJson(QStringLiteral("/organizations/r1/finance/") + resource,
                                                 {{"from", "2025-03-01"}, {"to", "2025-03-07"}}));
            VM_AWAIT(read);
            // A read without an error counts as 200, so one comparison serves both the allowed and
            // the refused roles.
            QCOMPARE(read->error ? read->errorAs<ApiException>()->status() : 200, status);
            // A refused read has no value to open, and for customers only the status is checked.
            if (status != 200 || QByteArray(resource) == "customers")
                continue;
            const QJsonObject answer = read->value->toObject();
            QCOMPARE(answer.value("canSeeProfit").toBool(), role == "OWNER");
            if (QByteArray(resource) != "summary")
                continue;
            // This restaurant has no recipes: no cost and so no profit, even for its owner; no
            // comparison was asked for.
            const FinanceSummary summary = FinanceSummary::fromJson(answer);
            // For a manager the cost key is left out of the answer altogether. The owner gets the
            // key, but the amount inside it is empty, as the next check shows for both roles.
            QCOMPARE(answer.value("current").toObject().contains("cost"), role == "OWNER");
            QVERIFY(!summary.current.cost.minor && !summary.current.netMinor && !summary.previous);
        }
    }
};

QTEST_GUILESS_MAIN(StandinFiguresTest)
#include "standin_figures_test.moc"
