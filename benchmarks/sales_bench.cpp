// The Sales chip under load: a report of 366 daily periods (about 10,000 orders) with 200 top
// items, decoded from its JSON, shown (made, loaded over the real API client, laid out and
// painted), rebuilt when a reload starts, and exported as CSV and as the printable page; each
// beside the goal the sales issue sets and beside the same work at a tenth of the size, measured in
// the same run (these machines are shared; the ratio says how the work grows). Then the page over
// a year beside the same page over a month, with as many top items: the screen shows as many rows
// either way, so showing and rebuilding it should not grow with the days.
//
//   velmora_sales_bench [rounds]      (default 15; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_answers.h"
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/support/manual_clock.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/domain/sales_exports.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/sales_export.h"
#include "velmora_restaurant/finance/ui/sales_reports_page.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

constexpr double kDecodeGoalMs = 10;
constexpr double kShowGoalMs = 200;
constexpr double kRebuildGoalMs = 50;
constexpr double kExportGoalMs = 10;
// A year of days shown and rebuilt in at most this many times a month's.
constexpr double kDaysRatioGoal = 1.3;

struct Timings
{
    double decodeMs{0};
    double showMs{0};
    double rebuildMs{0};
    double csvMs{0};
    double htmlMs{0};
};

std::optional<Timings> measure(int days, int items, int rounds, LocaleController& locale)
{
    const QJsonObject json = bench::salesReportJson(days, items);
    bench::SignedInPlatform platform;
    platform.server.on("GET", "/organizations/{org}/reports/sales", FakeResponse::json(json));
    ReportsApi api{platform.client};
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC)};
    ReportsController reports{api, QStringLiteral("r1"), clock};
    Timings timings;

    const QByteArray bytes = QJsonDocument(json).toJson(QJsonDocument::Compact);
    std::vector<double> decodes;
    for (int round = 0; round < rounds; ++round) {
        SalesReport report;
        decodes.push_back(
            bench::timeMs([&] { report = SalesReport::fromJson(QJsonDocument::fromJson(bytes).object()); }));
        if (report.periods.size() != days)
            return std::nullopt;
    }
    timings.decodeMs = median(decodes);

    // The first show loads the report; it is then in the controller, as when the chip is chosen
    // again, and each show asks again (answered later, as the platform would).
    auto page = std::make_unique<SalesReportsPage>(reports, QStringLiteral("Dar El Bahdja"), &locale, clock);
    page->show();
    if (!waitFor([&] { return reports.report() && !reports.loading(); }))
        return std::nullopt;

    const std::vector<double> shows = bench::timeFirstShows(
        rounds, page,
        [&] { return std::make_unique<SalesReportsPage>(reports, QStringLiteral("Dar El Bahdja"), &locale, clock); },
        [&] { return !reports.loading(); });
    timings.showMs = median(shows);

    // A reload starting: the report dims, and the repaint.
    std::vector<double> rebuilds;
    for (int round = 0; round < rounds; ++round) {
        waitFor([&] { return !reports.loading(); });
        rebuilds.push_back(bench::timeMs([&] {
            reports.select(ReportPreset::week);
            QCoreApplication::sendPostedEvents();
            page->grab();
        }));
    }
    timings.rebuildMs = median(rebuilds);
    waitFor([&] { return !reports.loading(); });

    const SalesReport report = SalesReport::fromJson(json);
    const SalesExportLabels labels = sales_export::labels(QStringLiteral("fr"), report.group);
    const auto money = [](qint64 minor) { return QString::number(minor / 100) + QStringLiteral(" DA"); };
    std::vector<double> csvs;
    std::vector<double> pages;
    for (int round = 0; round < rounds; ++round) {
        QByteArray written;
        csvs.push_back(bench::timeMs([&] { written = salesCsv(report, labels, QStringLiteral("fr")); }));
        QString printable;
        pages.push_back(bench::timeMs([&] {
            printable = salesReportHtml(report, money, labels, QStringLiteral("fr"), report.from,
                                        QStringLiteral("Dar El Bahdja"), QStringLiteral("Rapport des ventes"));
        }));
        if (written.isEmpty() || printable.isEmpty())
            return std::nullopt;
    }
    timings.csvMs = median(csvs);
    timings.htmlMs = median(pages);
    page.reset();
    reports.dispose();
    return timings;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 15);
    velmora::bench::loadBundledFonts();
    bench::ScreenSetting setting;
    LocaleController& locale = setting.locale;

    const std::optional<Timings> small = measure(37, 20, rounds, locale);
    const std::optional<Timings> large = measure(366, 200, rounds, locale);
    if (!small || !large) {
        std::fprintf(stderr, "the sales report did not load\n");
        return 1;
    }
    const std::optional<Timings> month = measure(30, 200, rounds, locale);
    const std::optional<Timings> year = measure(365, 200, rounds, locale);
    if (!month || !year) {
        std::fprintf(stderr, "the sales report did not load\n");
        return 1;
    }
    std::printf("Sales report of 366 days with 200 top items, %d rounds each\n", rounds);
    bench::printBesideTenth("report decoded", large->decodeMs, small->decodeMs, kDecodeGoalMs);
    bench::printBesideTenth("page shown", large->showMs, small->showMs, kShowGoalMs);
    bench::printBesideTenth("rebuild as a reload starts", large->rebuildMs, small->rebuildMs, kRebuildGoalMs);
    bench::printBesideTenth("CSV of the report", large->csvMs, small->csvMs, kExportGoalMs);
    bench::printBesideTenth("printable page of the report", large->htmlMs, small->htmlMs, kExportGoalMs);
    std::printf("Sales page over 365 days beside 30 days, 200 top items each\n");
    bench::printRatio("page shown, 365 days", year->showMs, "30 days", month->showMs,
                      bench::Goal::ratioAtMost(kDaysRatioGoal));
    bench::printRatio("rebuild as a reload starts, 365 days", year->rebuildMs, "30 days", month->rebuildMs,
                      bench::Goal::ratioAtMost(kDaysRatioGoal));
    return 0;
}
