// The stand-in's finance routes as the program meets them: the sales report over a year of orders,
// expenses kept and repeated into the range with their photos, and who may read them.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin_finance.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/finance/data/reports_api.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kDemo = QStringLiteral("org_dar_el_bahdja");

// Day 0 is today on a clock one hour ahead of UTC. The text is in ISO form, so it compares
// directly with the start of a report's period.
QString day(int daysFromToday)
{
    return QDateTime::currentDateTimeUtc().addSecs(3600).date().addDays(daysFromToday).toString(Qt::ISODate);
}

struct StandinFinanceRig : StandinRig
{
    ReportsApi api{client};
};

// The member pointer picks which count to add, so one helper serves all the order columns. It adds
// in 64 bits, and an empty list gives 0.
qint64 sumOf(const QList<SalesReport::Period>& periods, int SalesReport::Period::*count)
{
    qint64 sum = 0;
    for (const SalesReport::Period& period : periods)
        sum += period.*count;
    return sum;
}

} // namespace

class StandinFinanceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reads one long range by day and by week and checks that the two agree, then tries the edges:
    // no orders, a reversed range, and the longest range on offer.
    void salesReportCountsAYearOfOrders()
    {
        StandinFinanceRig rig;
        QVERIFY(rig.signIn());
        // Days -83 to -1 with both ends counted are 83 periods, the first starting on the first
        // day asked for.
        const SalesReport days = rig.run(rig.api.salesReport(kDemo, day(-83), day(-1), "day"));
        QCOMPARE(days.periods.size(), 83);
        QCOMPARE(days.periods.first().start, day(-83));
        QCOMPARE(sumOf(days.periods, &SalesReport::Period::ordersCount), qint64(days.totals.ordersCount));
        // Each order is exactly one of delivery, pickup or table, so the three columns add up to
        // the total.
        QCOMPARE(sumOf(days.periods, &SalesReport::Period::deliveryOrders) +
                     sumOf(days.periods, &SalesReport::Period::pickupOrders) +
                     sumOf(days.periods, &SalesReport::Period::tableOrders),
                 qint64(days.totals.ordersCount));
        // Asks for more than ten orders a day on average, over 830 in all, which also keeps the
        // division below away from 0.
        QVERIFY(days.totals.ordersCount > 83 * 10);
        // Rounded to the nearest minor unit.
        QCOMPARE(*days.totals.avgOrderMinor,
                 (2 * days.totals.salesMinor + days.totals.ordersCount) / (2 * days.totals.ordersCount));
        QCOMPARE(days.topItems.size(), 5);
        QVERIFY(!days.topItems.first().nameIn("fr").isEmpty());
        QVERIFY(days.topItems.first().quantity >= days.topItems.last().quantity);

        // The same range gives the same figures; by week, periods start on Monday.
        QCOMPARE(rig.run(rig.api.salesReport(kDemo, day(-83), day(-1), "day")).totals, days.totals);
        const SalesReport weeks = rig.run(rig.api.salesReport(kDemo, day(-83), day(-1), "week"));
        QCOMPARE(weeks.totals, days.totals);
        // 83 days are 11 weeks and 6 days. They touch 12 calendar weeks when the range starts on a
        // Monday or Tuesday and 13 otherwise.
        QVERIFY(weeks.periods.size() >= 12 && weeks.periods.size() <= 13);
        // This holds for the first period too, so its start can lie before the first day asked
        // for.
        for (const SalesReport::Period& period : weeks.periods)
            QCOMPARE(QDate::fromString(period.start, Qt::ISODate).dayOfWeek(), 1);

        // With no orders the count is 0 and the average is absent rather than 0, since there is
        // nothing to divide by.
        const SalesReport old = rig.run(rig.api.salesReport(kDemo, "2000-01-01", "2000-01-31", "day"));
        QCOMPARE(old.totals.ordersCount, 0);
        QVERIFY(!old.totals.avgOrderMinor);
        // A range whose start is after its end is refused, not answered with an empty report.
        QCOMPARE(rig.outcome(rig.api.salesReport(kDemo, day(0), day(-1), "day"))->errorAs<ApiException>()->status(),
                 400);
        // A report covers every range the pickers offer: from 1 January three years back to today.
        const QString earliest = QDate(QDate::fromString(day(0), Qt::ISODate).year() - 3, 1, 1).toString(Qt::ISODate);
        QVERIFY(rig.outcome(rig.api.salesReport(kDemo, earliest, day(0), "week"))->value);
        QVERIFY(rig.outcome(rig.api.summary(kDemo, earliest, day(0), false))->value);
    }

    // The start-up option that fails one restaurant's reports, for watching the all-restaurants
    // report with one restaurant unavailable.
    void oneRestaurantsReportsCanFail()
    {
        StandinFinanceRig rig;
        QVERIFY(rig.signIn());
        // The report is read once before the switch is set, which shows that the 500 afterwards
        // comes from failSalesReports and not from the range.
        QCOMPARE(rig.run(rig.api.salesReport(kDemo, day(-6), day(0), "day")).periods.size(), 7);
        rig.standin.failSalesReports(kDemo);
        QCOMPARE(rig.outcome(rig.api.salesReport(kDemo, day(-6), day(0), "day"))->errorAs<ApiException>()->status(),
                 500);
    }

    // A monthly expense counts once per month of the range; a new one comes back with its id, its
    // photo is kept and given back, and deleting it takes it out of the list.
    void expensesAreKeptRepeatedAndCarryTheirPhoto()
    {
        StandinFinanceRig rig;
        QVERIFY(rig.signIn());
        // The amount is in minor units, 100 to the dinar, so this is 2,500.50 DA every week from
        // day -20 until day -6.
        const ExpenseInput weekly{"MARKETING", 250050, day(-20), "WEEKLY", day(-6), QStringLiteral("Flyers")};
        const std::optional<QString> id = rig.run(rig.api.createExpense(kDemo, weekly));
        QVERIFY(id && !id->isEmpty());
        const ExpensesList month = rig.run(rig.api.expenses(kDemo, day(-29), day(0)));
        const auto mine =
            std::find_if(month.items.cbegin(), month.items.cend(), [&id](const Expense& e) { return e.id == *id; });
        // Stops the test before the iterator is dereferenced when the new expense is not in the
        // list.
        QVERIFY(mine != month.items.cend());
        // Days -20, -13 and -6; the end is the last one.
        QCOMPARE(mine->occurrencesInRange, 3);
        // The total in the range is the amount times its occurrences: 3 x 250050 = 750150.
        QCOMPARE(mine->totalInRangeMinor, 3 * 250050);
        QCOMPARE(*mine->note, QStringLiteral("Flyers"));
        // The list's total adds the repeated amounts, so this weekly expense goes into it three
        // times.
        qint64 total = 0;
        for (const Expense& e : month.items)
            total += e.totalInRangeMinor;
        QCOMPARE(month.totalInRangeMinor, total);
        // The seeded monthly rent falls into any 30 days once or twice.
        const auto rent = std::find_if(month.items.cbegin(), month.items.cend(),
                                       [](const Expense& e) { return e.category == u"RENT"; });
        QVERIFY(rent != month.items.cend() && rent->recurrence == u"MONTHLY" && rent->occurrencesInRange >= 1);

        rig.run(rig.api.attach(kDemo, *id, QByteArray("\xFF\xD8\xFF-photo"), "facture.jpg"));
        // The photo must come back byte for byte, including the bytes that are not text.
        QCOMPARE(rig.run(rig.api.attachment(kDemo, *id)), QByteArray("\xFF\xD8\xFF-photo"));
        rig.run(rig.api.removeAttachment(kDemo, *id));
        // Only the photo is gone and asking for it gives 404; the expense itself stays and is
        // updated next.
        QCOMPARE(rig.outcome(rig.api.attachment(kDemo, *id))->errorAs<ApiException>()->status(), 404);

        // The copy still carries the end day of the weekly expense. Saving it as not repeated must
        // drop that end, which the check on recurrenceUntil confirms.
        ExpenseInput once = weekly;
        once.recurrence = "NONE";
        rig.run(rig.api.updateExpense(kDemo, *id, once));
        const ExpensesList after = rig.run(rig.api.expenses(kDemo, day(-29), day(0)));
        const auto updated =
            std::find_if(after.items.cbegin(), after.items.cend(), [&id](const Expense& e) { return e.id == *id; });
        // Without repetition only day -20 counts, so three occurrences become one.
        QCOMPARE(updated->occurrencesInRange, 1);
        QVERIFY(!updated->recurrenceUntil);

        rig.run(rig.api.deleteExpense(kDemo, *id));
        for (const Expense& e : rig.run(rig.api.expenses(kDemo, day(-29), day(0))).items)
            QVERIFY(e.id != *id);
        // A second delete of the same id is answered with 404, not taken as already done.
        QCOMPARE(rig.outcome(rig.api.deleteExpense(kDemo, *id))->errorAs<ApiException>()->status(), 404);
    }

    // Each row spoils one aspect of a body that is otherwise valid, so the refusal can be traced
    // to that change.
    void badExpensesAreRefused_data()
    {
        QTest::addColumn<QJsonObject>("change");
        QTest::newRow("zero") << QJsonObject{{"amountMinor", 0}};
        // One minor unit more than 1,000,000 DA, which is 100,000,000 minor units.
        QTest::newRow("above 1,000,000 DA") << QJsonObject{{"amountMinor", 100000001}};
        QTest::newRow("fraction") << QJsonObject{{"amountMinor", 1.5}};
        QTest::newRow("category") << QJsonObject{{"category", "FOOD"}};
        // Well formed but not a day of the calendar, so checking the pattern of the text alone
        // would let it through.
        QTest::newRow("day") << QJsonObject{{"spentOn", "2025-02-30"}};
        // The start stays at 2025-03-01 from the common body, which puts this end over a year
        // before it.
        QTest::newRow("end before start") << QJsonObject{{"recurrence", "WEEKLY"}, {"recurrenceUntil", "2024-01-01"}};
        QTest::newRow("long note") << QJsonObject{{"note", QString(301, u'x')}};
    }
    // Posts the JSON directly instead of going through ReportsApi, so a row can put any value into
    // a field, such as 1.5 for the amount.
    void badExpensesAreRefused()
    {
        QFETCH(QJsonObject, change);
        PlatformRig rig{ApiClient::Timing{}};
        rig.signIn();
        standin::StandinFinance finance;
        // The caller is an owner in every row, so a missing right cannot be the reason for the
        // refusal.
        finance.install(
            rig.server, [](const QByteArray&) { return QStringLiteral("u1"); },
            [](const QString&, const QString&) { return QStringLiteral("OWNER"); },
            [](const QString&) { return QList<QJsonObject>{}; });
        QJsonObject body{{"category", "RENT"},
                         {"amountMinor", 100},
                         {"spentOn", "2025-03-01"},
                         {"recurrence", "NONE"},
                         {"recurrenceUntil", QJsonValue::Null},
                         {"note", QJsonValue::Null}};
        // Inserting under a key that is already there replaces its value; the fields a row does
        // not name keep their valid ones.
        for (auto it = change.begin(); it != change.end(); ++it)
            body.insert(it.key(), it.value());
        auto sent = start(rig.client.postJson("/organizations/r1/finance/expenses", body));
        VM_AWAIT(sent);
        QCOMPARE(sent->errorAs<ApiException>()->status(), 400);
    }

    // An empty role means the user does not belong to the restaurant, and is refused with the same
    // 403 as a role without the right.
    void onlyOwnersAndManagersMayRead_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("status");
        QTest::newRow("owner") << "OWNER" << 200;
        QTest::newRow("manager") << "MANAGER" << 200;
        QTest::newRow("cashier") << "CASHIER" << 403;
        QTest::newRow("waiter") << "WAITER" << 403;
        QTest::newRow("kitchen") << "KITCHEN" << 403;
        QTest::newRow("not a member") << "" << 403;
    }
    void onlyOwnersAndManagersMayRead()
    {
        QFETCH(QString, role);
        QFETCH(int, status);
        PlatformRig rig{ApiClient::Timing{}};
        rig.signIn();
        ReportsApi api{rig.client};
        standin::StandinFinance finance;
        finance.install(
            rig.server, [](const QByteArray&) { return QStringLiteral("u1"); },
            [role](const QString&, const QString&) { return role; },
            [](const QString&) { return QList<QJsonObject>{}; });
        // The first pass reads the expenses and the second the sales report, since both routes
        // must keep to the same rule. A range of a single day is valid, so an allowed role gets
        // 200.
        for (int i = 0; i < 2; ++i) {
            auto read =
                i == 0 ? start(rig.client.getJson("/organizations/r1/finance/expenses",
                                                  {{"from", "2025-03-01"}, {"to", "2025-03-01"}}))
                       : start(rig.client.getJson("/organizations/r1/reports/sales",
                                                  {{"from", "2025-03-01"}, {"to", "2025-03-01"}, {"group", "day"}}));
            VM_AWAIT(read);
            QCOMPARE(read->error ? read->errorAs<ApiException>()->status() : 200, status);
        }
    }
};

QTEST_GUILESS_MAIN(StandinFinanceTest)
#include "standin_finance_test.moc"
