// The sales report's controller against the fake platform: its ranges and groupings, the latest
// load winning, and failures that keep the last report.
#include "tests/restaurant/finance/reports/finance_rig.h"
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "velmora_restaurant/finance/state/reports_controller.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Shared by the tests that register an answer and the one that holds requests back, so both act on
// the same route.
const QString kSalesRoute = QStringLiteral("/organizations/{id}/reports/sales");

// A small but readable report. The sales total serves as a mark: a test gives each answer its own
// number and then sees from the report which answer was kept.
QJsonObject salesJson(qint64 salesMinor)
{
    return QJsonObject{{"group", "day"}, {"totals", QJsonObject{{"salesMinor", salesMinor}}}};
}

// Adds a fixed clock and the controller to the finance rig. The base is built first, so api exists
// when the controller takes it, and clock is declared before sales because members are built in
// the order of their declaration.
struct SalesRig : FinanceRig
{
    // Noon UTC on 1 March 2025 is "today" for each test here. The day after a 28-day February
    // makes the ranges cross a month's end, where counting back is easiest to get wrong.
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC)};
    ReportsController sales{api, "r1", clock};

    // Needs at least one recorded request, since last() may not be called on an empty list.
    QUrlQuery lastQuery() const { return server.requests().last().query; }
};

} // namespace

class ReportsControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ranges count both ends. The week from 2025-02-23 to 2025-03-01 is six days of February and
    // one of March; the month from 2025-01-31 is 1 + 28 + 1 = 30 days; the 12 weeks from
    // 2024-12-08 are 24 + 31 + 28 + 1 = 84 days. A custom preset chosen without days falls back to
    // the week's range.
    void presetsChooseRangeAndGroup_data()
    {
        QTest::addColumn<ReportPreset>("preset");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("group");
        QTest::newRow("today") << ReportPreset::today << "2025-03-01"
                               << "day";
        QTest::newRow("week over a short February") << ReportPreset::week << "2025-02-23"
                                                    << "day";
        QTest::newRow("month") << ReportPreset::month << "2025-01-31"
                               << "day";
        QTest::newRow("12 weeks") << ReportPreset::weeks12 << "2024-12-08"
                                  << "week";
        QTest::newRow("custom without days") << ReportPreset::custom << "2025-02-23"
                                             << "day";
    }
    void presetsChooseRangeAndGroup()
    {
        QFETCH(ReportPreset, preset);
        QFETCH(QString, from);
        QFETCH(QString, group);
        SalesRig rig;
        rig.server.on("GET", kSalesRoute, FakeResponse::json(salesJson(1)));
        rig.sales.select(preset);
        QTRY_VERIFY(!rig.sales.loading());
        QCOMPARE(rig.lastQuery().toString(), "from=" + from + "&to=2025-03-01&group=" + group);
        // The range shown to the user has to be the one that was asked for, so the controller is
        // checked against the same days as the query.
        QCOMPARE(rig.sales.range(), (DayRange{from, "2025-03-01"}));
    }

    // 12 weeks grouped by week keeps "week"; Today goes back to days; a custom range keeps the
    // grouping; the same grouping again sends nothing.
    void groupingFollowsTheChoices()
    {
        SalesRig rig;
        rig.server.on("GET", kSalesRoute, FakeResponse::json(salesJson(1)));
        // The controller reports loading from the start, before anything was asked for. The
        // request counts below show that building it sends nothing by itself.
        QVERIFY(rig.sales.loading());
        QCOMPARE(rig.sales.group(), QStringLiteral("day"));
        rig.sales.setGroup("week");
        rig.sales.select(ReportPreset::weeks12);
        QCOMPARE(rig.sales.group(), QStringLiteral("week"));
        rig.sales.setCustom("2025-01-01", "2025-01-31");
        QCOMPARE(rig.sales.group(), QStringLiteral("week"));
        // One request each for the grouping, the 12 weeks and the custom range. None is dropped
        // because a later choice replaced it.
        QTRY_COMPARE(rig.server.requests().size(), 3);
        QCOMPARE(rig.lastQuery().toString(), QStringLiteral("from=2025-01-01&to=2025-01-31&group=week"));
        rig.sales.select(ReportPreset::today);
        QCOMPARE(rig.sales.group(), QStringLiteral("day"));
        // Day is already the grouping here, so this call adds no request, while choosing Today
        // again right after it does: 3 + 2 = 5.
        rig.sales.setGroup("day");
        rig.sales.select(ReportPreset::today);
        QTRY_COMPARE(rig.server.requests().size(), 5);
        QTRY_VERIFY(!rig.sales.loading());
        // Counted again once loading has ended, so that a request sent late by the repeated
        // grouping would show up.
        QCOMPARE(rig.server.requests().size(), 5);
    }

    void latestLoadWinsAndFailuresKeepTheReport()
    {
        SalesRig rig;
        // Held requests stay open until the test answers them, which lets it choose the order in
        // which the answers arrive.
        rig.server.holdAll("GET", kSalesRoute);
        rig.sales.select(ReportPreset::today);
        rig.sales.select(ReportPreset::month);
        QTRY_COMPARE(rig.server.pending().size(), 2);
        // The two requests may reach the server in either order: each is told by its range.
        const auto pending = rig.server.pending();
        const bool todayFirst = pending.at(0)->request().query.queryItemValue("from") == u"2025-03-01";
        const auto& today = pending.at(todayFirst ? 0 : 1);
        const auto& month = pending.at(todayFirst ? 1 : 0);
        // Answers come back in reverse: the first load's answer, last, changes nothing.
        month->respond(FakeResponse::json(salesJson(200)));
        // Loading ends with the answer to the latest load, although the first request is still
        // open.
        QTRY_VERIFY(!rig.sales.loading());
        // Attached after the month's load has ended, so that the signals of that load are not
        // counted.
        QSignalSpy changed(&rig.sales, &ReportsController::changed);
        today->respond(FakeResponse::json(salesJson(100)));
        // Takes the place of the hold, so the loads from here on are answered at once.
        rig.server.on("GET", kSalesRoute, FakeResponse::error(403, "FORBIDDEN"));
        auto failing = start(rig.sales.load());
        VM_AWAIT(failing);
        QCOMPARE(rig.sales.error(), ReportError::forbidden);
        // The 200 comes from the month's answer. A 100 would mean that the late answer won, and no
        // report at all would mean that the failure cleared it.
        QCOMPARE(rig.sales.report()->totals.salesMinor, 200);
        // Only the failing load notified: loading, then its end.
        QCOMPARE(changed.count(), 2);

        // The answer arrives with a good status but can't be read, as periods is a number. It gets
        // the generic error, and the report of 200 stays.
        rig.server.on("GET", kSalesRoute, FakeResponse::json(QJsonObject{{"periods", 3}}));
        auto unreadable = start(rig.sales.load());
        VM_AWAIT(unreadable);
        QCOMPARE(rig.sales.error(), ReportError::generic);
        QCOMPARE(rig.sales.report()->totals.salesMinor, 200);

        // A refused period has its own error, and the server's message is kept word for word so
        // that it can be shown as the reason.
        rig.server.on("GET", kSalesRoute, FakeResponse::error(400, "RANGE_TOO_LONG", "At most 366 days"));
        auto refused = start(rig.sales.load());
        VM_AWAIT(refused);
        QCOMPARE(rig.sales.error(), ReportError::periodRefused);
        QCOMPARE(rig.sales.refusal(), QStringLiteral("At most 366 days"));
    }
};

QTEST_GUILESS_MAIN(ReportsControllerTest)
#include "reports_controller_test.moc"
