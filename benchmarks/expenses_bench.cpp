// The Expenses tab under load: the tab's first show with 500 expenses (made, loaded from the fake
// platform over the real API client, laid out and painted), its rebuild when the controller changes,
// and the exports of a 400-row document as CSV and as the printable page, each beside the goal the
// finance issue sets and beside the same work at a tenth of the size measured in the same run (these
// machines are shared; the ratio says how the work grows).
//
//   velmora_expenses_bench [rounds]      (default 15; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/support/manual_clock.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/domain/report_exports.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/ui/expenses_tab.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

constexpr double kShowGoalMs = 300;
constexpr double kRebuildGoalMs = 50;
constexpr double kExportGoalMs = 10;

// `count` expenses of every category and recurrence, some with a note or a photo.
QJsonObject expensesJson(int count)
{
    const char* categories[] = {"RENT", "SALARIES", "UTILITIES", "SUPPLIES", "MARKETING", "OTHER"};
    const char* recurrences[] = {"NONE", "NONE", "WEEKLY", "MONTHLY"};
    QJsonArray items;
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        const qint64 amount = 150000 + i * 731;
        const int occurrences = i % 4 == 2 ? 4 : 1;
        QJsonObject item{{"id", QStringLiteral("e%1").arg(i)},
                         {"category", categories[i % 6]},
                         {"amountMinor", amount},
                         {"spentOn", QStringLiteral("2025-02-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                         {"recurrence", recurrences[i % 4]},
                         {"hasAttachment", i % 3 == 0},
                         {"occurrencesInRange", occurrences},
                         {"totalInRangeMinor", amount * occurrences}};
        if (i % 2)
            item.insert("note", QStringLiteral("Facture n° %1, fournisseur du marché de gros").arg(i));
        items.append(item);
        total += amount * occurrences;
    }
    return {{"items", items}, {"totalInRangeMinor", total}};
}

struct Timings
{
    double showMs{0};
    double rebuildMs{0};
    double csvMs{0};
    double htmlMs{0};
};

std::optional<Timings> measure(int expenses, int rows, int rounds, LocaleController& locale)
{
    bench::SignedInPlatform platform;
    platform.server.on("GET", "/organizations/{org}/finance/expenses", FakeResponse::json(expensesJson(expenses)));
    ReportsApi api{platform.client};
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC)};
    FinanceController finance{api, QStringLiteral("r1"), clock};
    Timings timings;

    // The first show loads the list; it is then in the controller, as when the tab is opened again.
    auto tab = std::make_unique<ExpensesTab>(
        finance, [] {}, QStringLiteral("Dar El Bahdja"), &locale, clock);
    tab->show();
    if (!waitFor([&] { return finance.expenses().data && !finance.expenses().loading; }) ||
        finance.expenses().data->items.size() != expenses)
        return std::nullopt;

    // Shown: made, laid out and painted as it first appears (the first cards at once).
    const std::vector<double> shows = bench::timeFirstShows(rounds, tab, [&] {
        return std::make_unique<ExpensesTab>(
            finance, [] {}, QStringLiteral("Dar El Bahdja"), &locale, clock);
    });
    timings.showMs = median(shows);

    // The tab's reaction to a change of the controller, and the repaint.
    std::vector<double> rebuilds;
    for (int round = 0; round < rounds; ++round) {
        rebuilds.push_back(bench::timeMs([&] {
            emit finance.changed();
            QCoreApplication::sendPostedEvents();
            tab->grab();
        }));
    }
    timings.rebuildMs = median(rebuilds);

    const ExpensesList list = ExpensesList::fromJson(expensesJson(rows));
    const ReportDoc doc = ExpensesTab::doc(QStringLiteral("fr"), list, DayRange{"2025-02-01", "2025-02-28"},
                                           QStringLiteral("Dar El Bahdja"));
    std::vector<double> csvs;
    std::vector<double> pages;
    for (int round = 0; round < rounds; ++round) {
        QByteArray bytes;
        csvs.push_back(bench::timeMs([&] { bytes = reportCsv(doc); }));
        QString html;
        pages.push_back(bench::timeMs([&] { html = reportHtml(doc, QStringLiteral("fr")); }));
        if (bytes.isEmpty() || html.isEmpty())
            return std::nullopt;
    }
    timings.csvMs = median(csvs);
    timings.htmlMs = median(pages);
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

    const std::optional<Timings> small = measure(50, 40, rounds, locale);
    const std::optional<Timings> large = measure(500, 400, rounds, locale);
    if (!small || !large) {
        std::fprintf(stderr, "the expenses did not load\n");
        return 1;
    }
    std::printf("Expenses tab with 500 expenses, exports of a 400-row document, %d rounds each\n", rounds);
    bench::printBesideTenth("tab shown", large->showMs, small->showMs, kShowGoalMs);
    bench::printBesideTenth("rebuild on a change", large->rebuildMs, small->rebuildMs, kRebuildGoalMs);
    bench::printBesideTenth("CSV of the document", large->csvMs, small->csvMs, kExportGoalMs);
    bench::printBesideTenth("printable page of the document", large->htmlMs, small->htmlMs, kExportGoalMs);
    return 0;
}
