// The finance figure tabs under load: the Overview over a year of daily figures (366 days, with
// the comparison) and the Analytics tab with 200 items, each loaded from the fake platform over
// the real API client: the first show (made, laid out, painted), a notification that changes
// nothing, the trend chart repainted after a resize and the whole tab laid out again at another
// width. Each beside the goal the finance figures issue sets and beside the same work at a tenth
// of the size measured in the same run (these machines are shared; the ratio says how it grows).
//
//   velmora_figures_bench [rounds]      (default 15; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/support/manual_clock.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/ui/analytics_tab.h"
#include "velmora_restaurant/finance/ui/overview_tab.h"
#include "velmora_restaurant/finance/ui/trend_chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLayout>

#include <cstdio>
#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

// Goals in milliseconds for the full-size runs. The show, no-change and relayout goals serve both
// tabs; the trend goal is used for the Overview alone.
constexpr double kShowGoalMs = 300;
constexpr double kNoChangeGoalMs = 30;
constexpr double kTrendGoalMs = 8;
constexpr double kRelayoutGoalMs = 50;

// Derives the figures from the sales so that they agree with each other: gross sales less
// discounts give the sales back, and a cost of a third leaves two thirds, or 6666 basis points.
// Sales of 1464000000, the year's current total, give 7320 orders at the fixed average of 200000.
// The channel counts and the fines do not scale.
QJsonObject totalsJson(qint64 sales)
{
    const auto channel = [](int orders, qint64 minor) {
        return QJsonObject{{"ordersCount", orders}, {"salesMinor", minor}};
    };
    return QJsonObject{
        {"ordersCount", int(sales / 200000)},
        {"salesMinor", sales},
        {"avgOrderMinor", 200000},
        {"grossSalesMinor", sales + sales / 30},
        {"discountsMinor", sales / 30},
        {"channels", QJsonObject{{"inStore", channel(10, sales / 2)}, {"online", channel(10, sales / 2)}}},
        {"commissionMinor", sales / 16},
        {"finesMinor", 50000},
        {"finesCount", 1},
        {"cost", QJsonObject{{"status", "ESTIMATE"}, {"minor", sales / 3}, {"partial", true}}},
        {"expensesMinor", sales / 10},
        {"expensesByCategory", QJsonArray{QJsonObject{{"category", "RENT"}, {"amountMinor", sales / 10}}}},
        {"grossProfitMinor", sales * 2 / 3},
        {"netMinor", sales / 2},
        {"grossMarginBp", 6666},
        {"netMarginBp", 5000}};
}

// Only the series grows with the number of days; the totals keep one fixed shape whatever the
// period, so a longer period costs the tab more points rather than more fields.
QJsonObject summaryJson(int days)
{
    QJsonArray series;
    for (int i = 0; i < days; ++i) {
        // The modulo keeps a day's sales from 3000000 to 6999999, so the net below is at least
        // 900000. Over 366 days it never wraps: sales climb from 3000000 on the first day to
        // 5890435 on the last.
        const qint64 sales = 3000000 + (i * 7919) % 4000000;
        series.append(QJsonObject{{"day", QDate(2024, 3, 1).addDays(i).toString(Qt::ISODate)},
                                  {"ordersCount", 15 + i % 20},
                                  {"salesMinor", sales},
                                  {"commissionMinor", sales / 16},
                                  {"costMinor", sales / 3},
                                  {"expensesMinor", 600000},
                                  {"netMinor", sales / 2 - 600000}});
    }
    // Both ends of the period count, hence days - 1: 366 days end on 2025-03-01 and 37 on
    // 2024-04-06. The totals are a flat amount per day, not the sum of the series, and the LL
    // suffix keeps the product in 64 bits. 4000000 against 3700000 a day is the rise of 810 basis
    // points given in the changes.
    return QJsonObject{{"from", "2024-03-01"},
                       {"to", QDate(2024, 3, 1).addDays(days - 1).toString(Qt::ISODate)},
                       {"canSeeProfit", true},
                       {"current", totalsJson(4000000LL * days)},
                       {"previous", totalsJson(3700000LL * days)},
                       {"previousPeriod", QJsonObject{{"from", "2023-03-01"}, {"to", "2024-02-29"}}},
                       {"changes", QJsonObject{{"salesBp", 810}, {"ordersBp", 400}}},
                       {"series", series}};
}

// Only the list of top items grows with the argument; the peak hours, weekdays and matrix keep
// their size, so they weigh the same in both runs. Quantities fall by one per item, from 500 to
// 301 over 200 items, and stay positive up to 500 items.
QJsonObject analyticsJson(int items)
{
    QJsonArray top, hours, weekdays, matrix;
    for (int i = 0; i < items; ++i) {
        top.append(QJsonObject{{"name", QJsonObject{{"fr", QStringLiteral("Plat du jour n° %1").arg(i)},
                                                    {"ar", QStringLiteral("طبق اليوم %1").arg(i)}}},
                               {"quantity", 500 - i},
                               {"salesMinor", (500 - i) * 120000},
                               {"discountMinor", 0},
                               {"profitMinor", (500 - i) * 60000}});
    }
    // Multiplying by 37 modulo 50 scatters the counts without randomness, so runs can be compared:
    // hours 0, 1 and 2 get 0, 37 and 24.
    for (int h = 0; h < 24; ++h)
        hours.append(QJsonObject{{"ordersCount", (h * 37) % 50}});
    for (int d = 0; d < 7; ++d) {
        weekdays.append(QJsonObject{{"ordersCount", 100 + d * 10}});
        // One row per weekday with a column per hour, shifted by 11 a day: hour 1 holds 37 in the
        // first row, 48 in the second and 9 in the third.
        QJsonArray row;
        for (int h = 0; h < 24; ++h)
            row.append((h * 37 + d * 11) % 50);
        matrix.append(row);
    }
    return QJsonObject{{"from", "2025-02-01"},
                       {"to", "2025-02-28"},
                       {"canSeeProfit", true},
                       {"topItems", top},
                       {"leastSold", QJsonArray{top.first()}},
                       {"categories", QJsonArray{QJsonObject{{"category", "Plats"}, {"quantity", 900}}}},
                       {"peak", QJsonObject{{"hours", hours}, {"weekdays", weekdays}, {"matrix", matrix}}},
                       {"rates", QJsonObject{{"placedCount", 900}, {"rejectionBp", 120}}},
                       {"prep", QJsonObject{{"avgMinutes", 14}, {"samples", 800}}}};
}

// Medians over the rounds, in milliseconds. The trend figure stays at 0 when the tab holds no
// trend chart.
struct Timings
{
    double showMs{0};
    double noChangeMs{0};
    double trendMs{0};
    double relayoutMs{0};
};

// Times one tab type against one answer, and gives nothing back if the data never arrives. The
// section must be the one the path serves, since it decides which data is waited for.
template <class Tab>
std::optional<Timings> measure(const QString& path, const QJsonObject& answer, ReportSection section, int rounds,
                               LocaleController& locale)
{
    // Each call has its own platform, client and controller, so no data carries over from one size
    // to the next. The tab is declared after the controller it refers to and is therefore
    // destroyed before it.
    bench::SignedInPlatform platform;
    platform.server.on("GET", path, FakeResponse::json(answer));
    ReportsApi api{platform.client};
    // The clock stands still at noon on the last day of the 366, so the result does not depend on
    // the day of the run.
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC)};
    FinanceController finance{api, QStringLiteral("r1"), clock};
    auto tab = std::make_unique<Tab>(
        finance, [] {}, QStringLiteral("Dar El Bahdja"), &locale);
    tab->show();
    const auto loaded = [&] {
        return section == ReportSection::summary ? finance.summary().data.has_value()
                                                 : finance.analytics().data.has_value();
    };
    if (!waitFor(loaded))
        return std::nullopt;
    Timings timings;
    // The controller already holds its data here, so the tabs made in these rounds are timed
    // without the first load. The tab pointer goes in by reference, and the steps below work on
    // the tab it holds afterwards.
    const std::vector<double> shows = bench::timeFirstShows(rounds, tab, [&] {
        return std::make_unique<Tab>(
            finance, [] {}, QStringLiteral("Dar El Bahdja"), &locale);
    });
    std::vector<double> quiet, trends, layouts;
    for (int round = 0; round < rounds; ++round) {
        // The signal is sent with the data untouched. Posted events are delivered inside the
        // timing, otherwise work the tab puts off until the event loop would go uncounted.
        quiet.push_back(bench::timeMs([&] {
            emit finance.changed();
            QCoreApplication::sendPostedEvents();
        }));
    }
    if (auto* trend = tab->template findChild<TrendChart*>()) {
        for (int round = 0; round < rounds; ++round) {
            // The widths alternate, 820 then 1300, so a drawing kept for the previous width cannot
            // be reused. The resize stays outside the timing; grab then paints at once, without
            // waiting for a paint event.
            trend->resize(round % 2 ? 1300 : 820, trend->height());
            trends.push_back(bench::timeMs([&] { trend->grab(); }));
        }
        timings.trendMs = median(trends);
    }
    for (int round = 0; round < rounds; ++round) {
        // Here the resize is part of what is timed. Layout requests are posted, so they are
        // delivered at once, and activating the content's layout finishes any layout still pending
        // before the timer stops.
        layouts.push_back(bench::timeMs([&] {
            tab->resize(round % 2 ? 1366 : 900, 768);
            QCoreApplication::sendPostedEvents();
            if (QWidget* content = tab->content(); content && content->layout())
                content->layout()->activate();
        }));
    }
    // A median keeps a few rounds slowed by other work on the machine from moving the result.
    timings.showMs = median(shows);
    timings.noChangeMs = median(quiet);
    timings.relayoutMs = median(layouts);
    return timings;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application is made, because Qt picks its platform plugin at that
    // point.
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 15);
    velmora::bench::loadBundledFonts();
    bench::ScreenSetting setting;
    LocaleController& locale = setting.locale;

    const QString summaryPath = QStringLiteral("/organizations/{org}/finance/summary");
    const QString analyticsPath = QStringLiteral("/organizations/{org}/finance/analytics");
    // A first round warms the fonts and style caches, so that the yardstick does not pay for them.
    measure<OverviewTab>(summaryPath, summaryJson(37), ReportSection::summary, 1, locale);
    // 37 days is a tenth of 366, rounded up; the items below go from 20 to 200.
    const auto yearSmall = measure<OverviewTab>(summaryPath, summaryJson(37), ReportSection::summary, rounds, locale);
    const auto year = measure<OverviewTab>(summaryPath, summaryJson(366), ReportSection::summary, rounds, locale);
    const auto itemsSmall =
        measure<AnalyticsTab>(analyticsPath, analyticsJson(20), ReportSection::analytics, rounds, locale);
    const auto items =
        measure<AnalyticsTab>(analyticsPath, analyticsJson(200), ReportSection::analytics, rounds, locale);
    // Checked before anything is printed, so a failed load leaves no partial report. This is the
    // only failure the exit code tells: a missed goal still ends with 0.
    if (!yearSmall || !year || !itemsSmall || !items) {
        std::fprintf(stderr, "the figures did not load\n");
        return 1;
    }
    std::printf("Overview over 366 days with the comparison, Analytics with 200 items, %d rounds each\n", rounds);
    bench::printBesideTenth("Overview shown", year->showMs, yearSmall->showMs, kShowGoalMs);
    bench::printBesideTenth("Overview notified, nothing changed", year->noChangeMs, yearSmall->noChangeMs,
                            kNoChangeGoalMs);
    bench::printBesideTenth("trend chart repainted after a resize", year->trendMs, yearSmall->trendMs, kTrendGoalMs);
    bench::printBesideTenth("Overview laid out at another width", year->relayoutMs, yearSmall->relayoutMs,
                            kRelayoutGoalMs);
    bench::printBesideTenth("Analytics shown", items->showMs, itemsSmall->showMs, kShowGoalMs);
    bench::printBesideTenth("Analytics notified, nothing changed", items->noChangeMs, itemsSmall->noChangeMs,
                            kNoChangeGoalMs);
    bench::printBesideTenth("Analytics laid out at another width", items->relayoutMs, itemsSmall->relayoutMs,
                            kRelayoutGoalMs);
    return 0;
}
