// The all-restaurants report's controller against the fake platform: one request per restaurant,
// all at once, the outcomes in the restaurants' order whatever fails, the sums and their average,
// the computer's own dates, and the latest load winning.
#include "tests/restaurant/finance/reports/finance_rig.h"
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "velmora_restaurant/finance/state/aggregate_controller.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The `{id}` segment is what the handler in `mixedAnswers` reads back from the request's params,
// so one registration serves the three restaurants.
const QString kSalesRoute = QStringLiteral("/organizations/{id}/reports/sales");

RestaurantRef restaurant(const QString& id, const QStringList& roles = {QStringLiteral("OWNER")})
{
    return RestaurantRef{id, id, {}, roles};
}

// A sales report cut down to the two figures that are summed; the controller must accept an answer
// without the other fields.
QJsonObject totalsJson(qint64 salesMinor, int orders)
{
    return QJsonObject{{"totals", QJsonObject{{"salesMinor", salesMinor}, {"ordersCount", orders}}}};
}

// Three restaurants on one controller, so their ids give the order that results must keep. Nothing
// is sent until a test calls `load` or `reload`, and the routes have to be set before that.
struct AggregateRig : FinanceRig
{
    // Local time on purpose: the controller takes its dates from the computer's calendar, so this
    // reads as 1 March in whatever time zone the tests run.
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::LocalTime)};
    // Declared after the clock it is given, so the clock is built first and destroyed last.
    AggregateController aggregate{api, {restaurant("r1"), restaurant("r2"), restaurant("r3")}, clock};

    // Each restaurant answers by its id: r1 sells, r2 fails with 500, r3 answers what is no report.
    void mixedAnswers()
    {
        server.on("GET", kSalesRoute, [](const RecordedRequest& r) {
            const QString id = r.params.value("id");
            if (id == u"r2")
                return FakeResponse::error(500, "INTERNAL");
            // A 200 whose `totals` is a string, not an object. The request succeeds but the body
            // can't be read as a report, which has to count as unavailable just as the 500 does.
            if (id == u"r3")
                return FakeResponse::json(QJsonObject{{"totals", "none"}});
            return FakeResponse::json(totalsJson(150000, 12));
        });
    }
};

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in `_data` fills the rows for the
// slot it is named after. The slots that load build their own rig, so no answers or figures carry
// over between them.
class AggregateControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unavailableRestaurantsLeaveTheOthers()
    {
        AggregateRig rig;
        rig.mixedAnswers();
        QVERIFY(!rig.aggregate.loading());
        auto loading = start(rig.aggregate.load());
        // Loading is already on when `start` returns, before any answer could be read.
        QVERIFY(rig.aggregate.loading());
        VM_AWAIT(loading);
        QVERIFY(!rig.aggregate.loading());
        const QList<RestaurantSales>& results = rig.aggregate.results();
        // The two failures keep their places as entries without totals, so the list lines up with
        // the restaurants given to the controller.
        QCOMPARE(results.size(), 3);
        QCOMPARE(results.at(0).restaurant.id, QStringLiteral("r1"));
        QCOMPARE(results.at(0).totals->salesMinor, 150000);
        QCOMPARE(results.at(1).restaurant.id, QStringLiteral("r2"));
        QVERIFY(!results.at(1).totals);
        QCOMPARE(results.at(2).restaurant.id, QStringLiteral("r3"));
        QVERIFY(!results.at(2).totals);
        // The fields are sales, orders and the number of restaurants without figures: r1 alone
        // gives 150000 and 12, while r2 and r3 make the 2.
        QCOMPARE(rig.aggregate.totals(), (AggregateTotals{150000, 12, 2}));
        // 150000 / 12 = 12500; the unavailable restaurants don't weigh on the average.
        QCOMPARE(rig.aggregate.totals().avgOrderMinor(), std::optional<qint64>(12500));
        // The three asked for the same day, by day.
        for (const RecordedRequest& request : rig.server.requests())
            QCOMPARE(request.query.toString(), QStringLiteral("from=2025-03-01&to=2025-03-01&group=day"));
    }

    void allUnavailable()
    {
        AggregateRig rig;
        rig.server.on("GET", kSalesRoute, FakeResponse::error(403, "FORBIDDEN"));
        auto loading = start(rig.aggregate.load());
        VM_AWAIT(loading);
        QCOMPARE(rig.aggregate.totals(), (AggregateTotals{0, 0, 3}));
        // With zero orders there is no average at all, rather than a zero or a division by zero.
        QVERIFY(!rig.aggregate.totals().avgOrderMinor());
    }

    void averageRoundsHalvesAwayFromZero_data()
    {
        QTest::addColumn<qint64>("sales");
        QTest::addColumn<qint64>("orders");
        QTest::addColumn<std::optional<qint64>>("average");
        QTest::newRow("1000 / 3") << qint64(1000) << qint64(3) << std::optional<qint64>(333);
        QTest::newRow("1001 / 2") << qint64(1001) << qint64(2) << std::optional<qint64>(501);
        // -500.5 becomes -501, not -500: the half moves away from zero on the negative side as
        // well, mirroring the 501 of the row above.
        QTest::newRow("-1001 / 2") << qint64(-1001) << qint64(2) << std::optional<qint64>(-501);
        QTest::newRow("1000 / 6") << qint64(1000) << qint64(6) << std::optional<qint64>(167);
        QTest::newRow("no orders") << qint64(500) << qint64(0) << std::optional<qint64>();
    }
    void averageRoundsHalvesAwayFromZero()
    {
        QFETCH(qint64, sales);
        QFETCH(qint64, orders);
        QFETCH(std::optional<qint64>, average);
        QCOMPARE((AggregateTotals{sales, orders, 0}).avgOrderMinor(), average);
    }

    void sumsOnlyTheRestaurantsWithFigures()
    {
        // `SalesReport::Totals` takes the orders first and the sales second, the reverse of
        // `AggregateTotals`: 1000 + 1 = 1001 in sales, 4 + 2 = 6 orders, and "b" is the one
        // missing.
        const QList<RestaurantSales> results{{restaurant("a"), SalesReport::Totals{4, 1000, {}, 0, 0}},
                                             {restaurant("b"), std::nullopt},
                                             {restaurant("c"), SalesReport::Totals{2, 1, {}, 0, 0}}};
        QCOMPARE(sumSales(results), (AggregateTotals{1001, 6, 1}));
    }

    // The computer's calendar: 6 and 29 days back over the end of February.
    void rangesFromTheLocalDate_data()
    {
        QTest::addColumn<AggregateRange>("range");
        QTest::addColumn<QString>("from");
        QTest::newRow("today") << AggregateRange::today << "2025-03-01";
        // February 2025 has 28 days, so 6 days before 1 March is the 23rd, which makes seven days
        // with today included.
        QTest::newRow("week") << AggregateRange::week << "2025-02-23";
        QTest::newRow("month") << AggregateRange::month << "2025-01-31";
    }
    void rangesFromTheLocalDate()
    {
        QFETCH(AggregateRange, range);
        QFETCH(QString, from);
        AggregateRig rig;
        rig.server.on("GET", kSalesRoute, FakeResponse::json(totalsJson(1, 1)));
        auto loading = start(rig.aggregate.load(range));
        VM_AWAIT(loading);
        QCOMPARE(rig.aggregate.range(), range);
        // Looking at the last request is enough here, as `unavailableRestaurantsLeaveTheOthers`
        // checks that the restaurants are asked for the same days.
        QCOMPARE(rig.server.requests().last().query.toString(), "from=" + from + "&to=2025-03-01&group=day");
    }

    // Every restaurant is asked before any answers; "Last 7 days" then "Today": the week's
    // answers, arriving last, change nothing.
    void requestsLeaveTogetherAndTheLatestLoadWins()
    {
        AggregateRig rig;
        rig.server.holdAll("GET", kSalesRoute);
        rig.aggregate.reload(AggregateRange::week);
        // With the answers held, a controller that asked one restaurant after another would stay
        // at one pending request and time out here.
        QTRY_COMPARE(rig.server.pending().size(), 3);
        rig.aggregate.reload(AggregateRange::today);
        // The week's requests stay held at indices 0 to 2 and today's take 3 to 5, which the two
        // loops below rely on.
        QTRY_COMPARE(rig.server.pending().size(), 6);
        // Attached after both loads have begun, so that it counts only what the answers cause.
        QSignalSpy changed(&rig.aggregate, &AggregateController::changed);
        // Copied once, so the indices keep meaning the same requests while they are answered.
        const auto pending = rig.server.pending();
        // Today's answers, the last restaurant's first.
        for (int i = 5; i >= 3; --i)
            pending.at(i)->respond(FakeResponse::json(totalsJson(100, 1)));
        QTRY_VERIFY(!rig.aggregate.loading());
        // One signal for the whole load, not one for each of its three answers.
        QCOMPARE(changed.count(), 1);
        for (int i = 0; i < 3; ++i)
            pending.at(i)->respond(FakeResponse::json(totalsJson(700, 7)));
        // A later load, answered, proves the week's answers came and went without effect.
        rig.server.on("GET", kSalesRoute, FakeResponse::json(totalsJson(100, 1)));
        QCOMPARE(rig.aggregate.totals(), (AggregateTotals{300, 3, 0}));
        QCOMPARE(rig.aggregate.range(), AggregateRange::today);
        auto again = start(rig.aggregate.load());
        VM_AWAIT(again);
        QCOMPARE(rig.aggregate.totals(), (AggregateTotals{300, 3, 0}));
        // One signal from today's answers, then one for the start and one for the end of the later
        // load; the week's answers add none.
        QCOMPARE(changed.count(), 3);
    }

    void disposedControllerStaysSilent()
    {
        AggregateRig rig;
        rig.server.on("GET", kSalesRoute, FakeResponse::json(totalsJson(1, 1)));
        QSignalSpy changed(&rig.aggregate, &AggregateController::changed);
        auto loading = start(rig.aggregate.load());
        rig.aggregate.dispose();
        VM_AWAIT(loading);
        // The one signal is from the start of the load, sent before `dispose`. The end of the load
        // still stores its results but signals nothing.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rig.aggregate.results().size(), 3);
    }

    void onlyManagedRestaurantsAreTotalled()
    {
        // "unknown" has no roles and is kept, "manage" is kept for one managing role beside a
        // lesser one, and "serve" and "odd" are dropped.
        const QList<RestaurantRef> mine{restaurant("own"), restaurant("serve", {QStringLiteral("WAITER")}),
                                        restaurant("unknown", {}),
                                        restaurant("manage", {QStringLiteral("MANAGER"), QStringLiteral("CASHIER")}),
                                        restaurant("odd", {QStringLiteral("JANITOR")})};
        QStringList kept;
        for (const RestaurantRef& ref : managedRestaurants(mine))
            kept.append(ref.id);
        // A role list of unknown codes alone grants nothing.
        QCOMPARE(kept, (QStringList{"own", "unknown", "manage"}));
    }
};

// Runs on a `QCoreApplication`, which gives the event loop that the awaits need without a display.
// The moc include after it is required because the `Q_OBJECT` class lives in this source file.
QTEST_GUILESS_MAIN(AggregateControllerTest)
#include "aggregate_controller_test.moc"
