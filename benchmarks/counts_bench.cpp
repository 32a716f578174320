// The stocktake page and the month's stock report under load: the page over 2,000 materials opened
// (made, laid out and painted) and a scan's jump to a material near the end (found, marked, its
// field made and focused, the page painted again); a month's report of 2,000 stock lines, 30 days
// and 300 waste and stocktake lines shown, and written as CSV. Each beside the goal the stock issue
// sets and beside the same work at a tenth of the size, measured in the same run (these machines
// are shared; the ratio says how the work grows). The data comes from the fake platform over the
// real API client, as in the program. Then a new stocktake of 20,000 materials beside one of 200:
// the longest the window is held while it opens and settles, the memory it takes (only the cards
// near the sight are made), and a scan's jump to the last material: the longest hold from the scan
// until its scroll has run, the time until its field has the keyboard, and the memory taken then.
//
//   velmora_counts_bench [rounds] [materials]
// rounds default 15, materials (the long stocktake) 20,000; the page section runs at 2,000 or at
// the long stocktake's size when smaller. `velmora_counts_bench 1 200` is the smallest, quick run.
// QT_QPA_PLATFORM defaults to offscreen.
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_memory.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "tests/support/manual_clock.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_restaurant/stock/data/stock_api.h"
#include "velmora_restaurant/stock/domain/stock_csv.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/count_page.h"
#include "velmora_restaurant/stock/ui/stock_reports_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

constexpr double kOpenGoalMs = 500;
constexpr double kJumpGoalMs = 100;
constexpr double kReportGoalMs = 150;
constexpr double kCsvGoalMs = 20;
// A new stocktake of 20,000 materials: the window never held longer, and the memory it takes.
constexpr double kLongStallGoalMs = 100;
constexpr double kLongGrowthGoalMb = 20;
constexpr int kLongStocktake = 20000;
constexpr int kShortStocktake = 200;
// How long the event loop is turned after a scan: the scroll to the material runs 200 ms.
constexpr int kJumpSettleMs = 400;

QString barcodeOf(int i)
{
    return QStringLiteral("613%1").arg(i, 10, 10, QLatin1Char('0'));
}

// `count` materials of every kind, in grams, millilitres and pieces, each with a barcode.
QJsonObject materialsJson(int count)
{
    const char* kinds[] = {"RAW", "RAW", "RAW", "RAW", "RAW", "RAW", "RAW", "RESOLD", "CONSUMABLE", "PREPARED"};
    const char* units[] = {"g", "ml", "pc"};
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        items.append(QJsonObject{{"id", QStringLiteral("m%1").arg(i)},
                                 {"kind", kinds[i % 10]},
                                 {"name", QStringLiteral("Matière %1 de la réserve").arg(i)},
                                 {"unit", units[i % 3]},
                                 {"onHand", 1000 + i * 37},
                                 {"minQty", 500},
                                 {"level", "OK"},
                                 {"unitCostMicro", 180000 + i},
                                 {"barcode", barcodeOf(i)}});
    }
    return {{"items", items}, {"canCost", true}, {"canManage", true}, {"canOps", true}};
}

QJsonObject lineJson(int i, const char* qtyKey, qint64 qty, qint64 value)
{
    return {{"name", QStringLiteral("Matière %1 de la réserve").arg(i)},
            {"unit", i % 2 ? "g" : "pc"},
            {qtyKey, qty},
            {"valueMinor", value}};
}

// A report of `stock` stock lines, `days` days and `lines` waste and as many difference lines.
QJsonObject reportJson(int stock, int days, int lines)
{
    QJsonArray stockLines;
    for (int i = 0; i < stock; ++i)
        stockLines.append(lineJson(i, "onHand", 1000 + i, 25000 + i));
    QJsonArray waste;
    QJsonArray diffs;
    for (int i = 0; i < lines; ++i) {
        QJsonObject line = lineJson(i, "qty", 250 + i, 1250 + i);
        line["reason"] = i % 2 ? "EXPIRED" : "DAMAGED";
        waste.append(line);
        diffs.append(lineJson(i, "diff", i % 2 ? -150 : 1500, i % 2 ? -300 : 270));
    }
    QJsonArray top;
    for (int i = 0; i < 10; ++i)
        top.append(lineJson(i, "qty", 125000 - i, 225000 - i));
    QJsonArray daily;
    for (int i = 0; i < days; ++i)
        daily.append(QJsonObject{{"day", QDate(2025, 1, 31).addDays(i).toString(Qt::ISODate)}, {"costMinor", 12550}});
    return {{"from", "2025-01-31"},
            {"to", "2025-03-01"},
            {"stock", QJsonObject{{"totalValueMinor", 125000000}, {"lines", stockLines}}},
            {"waste", QJsonObject{{"totalValueMinor", 125000}, {"lines", waste}}},
            {"countDiffs", QJsonObject{{"shortageMinor", 4500}, {"surplusMinor", 2700}, {"lines", diffs}}},
            {"topConsumed", top},
            {"dailyCost", daily}};
}

QJsonObject costsJson(int items)
{
    QJsonArray list;
    for (int i = 0; i < items; ++i) {
        list.append(QJsonObject{{"itemId", QStringLiteral("item-%1").arg(i)},
                                {"name", QJsonObject{{"fr", QStringLiteral("Plat %1").arg(i)}}},
                                {"sizes", QJsonArray{QJsonObject{{"sizeId", "S"},
                                                                 {"costMinor", 30000},
                                                                 {"priceMinor", 60000},
                                                                 {"marginMinor", 30000},
                                                                 {"marginPercent", 50}}}}});
    }
    return {{"items", list}};
}

// The fake platform answering `materials` materials, and the stock section's controller over it.
struct StockRig
{
    explicit StockRig(int materials)
    {
        platform.server.on("GET", base + "materials", FakeResponse::json(materialsJson(materials)));
        platform.server.on("GET", base + "summary", FakeResponse::json(QJsonObject{}));
        platform.server.on("GET", base + "settings", FakeResponse::json(QJsonObject{}));
    }

    const QString base = QStringLiteral("/organizations/{id}/stock/");
    bench::SignedInPlatform platform;
    StockApi api{platform.client};
    StockController stock{api, QStringLiteral("r-1"), std::chrono::hours(1)};
};

// A new stocktake opened, laid out and painted; `ms` is what it took.
std::unique_ptr<CountPage> openPage(StockController& stock, LocaleController& locale, double& ms)
{
    QElapsedTimer open;
    open.start();
    auto page = std::make_unique<CountPage>(stock, locale, ScanBarcode{});
    page->resize(1366, 768);
    page->show();
    QCoreApplication::sendPostedEvents();
    page->grab();
    ms = open.nsecsElapsed() / 1e6;
    return page;
}

// A scan of material `target` until its field has the keyboard and the page is painted again.
std::optional<double> jumpMs(CountPage& page, int target)
{
    QElapsedTimer jump;
    jump.start();
    page.onScan(barcodeOf(target));
    if (!waitFor([&] {
            QWidget* field = page.focusWidget();
            return field && field->objectName() == QStringLiteral("count-field-m%1").arg(target);
        }))
        return std::nullopt;
    page.grab();
    return jump.nsecsElapsed() / 1e6;
}

struct Timings
{
    double openMs{0};
    double jumpMs{0};
    double reportMs{0};
    double csvMs{0};
};

std::optional<Timings> measure(int materials, int stockLines, int days, int lines, int rounds, LocaleController& locale)
{
    StockRig rig{materials};
    StockController& stock = rig.stock;
    const QString& base = rig.base;
    bench::SignedInPlatform& platform = rig.platform;
    platform.server.on("GET", base + "reports", FakeResponse::json(reportJson(stockLines, days, lines)));
    platform.server.on("GET", base + "costs", FakeResponse::json(costsJson(20)));
    auto loading = start(stock.refresh());
    auto report = start(stock.loadReport(QStringLiteral("2025-01-31"), QStringLiteral("2025-03-01")));
    if (!waitFor([&] { return loading->done && report->done; }) || !stock.list() || !stock.report())
        return std::nullopt;
    Timings timings;

    std::vector<double> opens;
    std::vector<double> jumps;
    for (int round = 0; round < rounds; ++round) {
        double openMs = 0;
        auto page = openPage(stock, locale, openMs);
        opens.push_back(openMs);
        // A material near the end of the list: the farthest a scan jumps.
        const std::optional<double> jump = jumpMs(*page, materials - 3);
        if (!jump)
            return std::nullopt;
        jumps.push_back(*jump);
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    timings.openMs = median(opens);
    timings.jumpMs = median(jumps);

    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0))};
    // Each view asks for its period's report as it opens: the next round starts once that load ended.
    const auto reportSettled = [&stock] { return !stock.reportStatus().loading; };
    std::unique_ptr<StockReportsView> view;
    const std::vector<double> shows = bench::timeFirstShows(
        rounds, view, [&] { return std::make_unique<StockReportsView>(stock, locale, clock); }, reportSettled);
    view.reset();
    waitFor(reportSettled);
    timings.reportMs = median(shows);

    const InvStrings strings(locale.locale());
    std::vector<double> csvs;
    qsizetype bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer csv;
        csv.start();
        bytes +=
            stockCsv(stockReportRows(*stock.report(), [&strings](const QString& key) { return strings(key); })).size();
        csvs.push_back(csv.nsecsElapsed() / 1e6);
    }
    timings.csvMs = median(csvs);
    return bytes > 0 ? std::optional(timings) : std::nullopt;
}

struct Stocktake
{
    double stallMs{0};
    double growthMb{0};
    double jumpStallMs{0};
    double jumpFocusMs{0};
    double jumpGrowthMb{0};
    // The heap in use, grown from before the open to after the jump: what the page holds, also when
    // it reuses memory that the list's load gave back (which the resident figure does not show).
    double heapMb{0};
};

// A new stocktake of `materials` materials opened as a user opens it: the longest hold of the window
// (the open, then each turn of the event loop while the list settles), the resident memory it took;
// then a scan of the last material: the longest hold from the scan until its scroll has run, the
// time until its field has the keyboard, and the memory taken by then.
std::optional<Stocktake> measureStocktake(int materials, LocaleController& locale)
{
    StockRig rig{materials};
    StockController& stock = rig.stock;
    auto loading = start(stock.refresh());
    if (!waitFor([&] { return loading->done; }) || !stock.list())
        return std::nullopt;
    // What the load left to be deleted goes first, or its memory would count against the page.
    bench::longestTurnFor(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Stocktake figures;
    const double before = bench::ownMemoryMb();
    const double heapBefore = velmora::bench::heapInUseMb();
    auto page = openPage(stock, locale, figures.stallMs);
    figures.stallMs = std::max(figures.stallMs, bench::longestTurnFor(300));
    figures.growthMb = bench::ownMemoryMb() - before;

    const QString field = QStringLiteral("count-field-m%1").arg(materials - 1);
    QElapsedTimer jump;
    jump.start();
    page->onScan(barcodeOf(materials - 1));
    figures.jumpStallMs = jump.nsecsElapsed() / 1e6;
    // Between the turns, the first that gave the field the keyboard is painted and timed.
    const bench::Turns settling = bench::turnsUntil([&] {
        QWidget* focus = page->focusWidget();
        if (figures.jumpFocusMs == 0 && focus && focus->objectName() == field) {
            page->grab();
            figures.jumpFocusMs = jump.nsecsElapsed() / 1e6;
        }
        return jump.elapsed() >= kJumpSettleMs;
    });
    figures.jumpStallMs = std::max(figures.jumpStallMs, settling.longestMs);
    if (figures.jumpFocusMs == 0)
        return std::nullopt;
    figures.jumpGrowthMb = bench::ownMemoryMb() - before;
    figures.heapMb = velmora::bench::heapInUseMb() - heapBefore;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 15);
    const int longCount = argc > 2 ? std::max(kShortStocktake, std::atoi(argv[2])) : kLongStocktake;
    const int pageCount = std::min(2000, longCount);
    bench::loadBundledFonts();
    bench::ScreenSetting setting;
    LocaleController& locale = setting.locale;

    // First, while the memory freed by the other pages does not hide what the stocktake takes, and
    // after one stocktake whose figures are dropped: the fonts' and styles' first use is not its own.
    measureStocktake(kShortStocktake, locale);
    const std::optional<Stocktake> few = measureStocktake(kShortStocktake, locale);
    const std::optional<Stocktake> many = measureStocktake(longCount, locale);
    const std::optional<Timings> small = measure(pageCount / 10, pageCount / 10, 3, 30, rounds, locale);
    const std::optional<Timings> large = measure(pageCount, pageCount, 30, 150, rounds, locale);
    if (!small || !large) {
        std::fprintf(stderr, "the stock did not load\n");
        return 1;
    }
    std::printf("stocktake page over %d materials and a month's report, %d rounds each\n", pageCount, rounds);
    bool met = bench::printBesideTenth("stocktake page opened", large->openMs, small->openMs, kOpenGoalMs);
    met &= bench::printBesideTenth("a scan's jump to the list's end", large->jumpMs, small->jumpMs, kJumpGoalMs);
    met &= bench::printBesideTenth("month's report shown", large->reportMs, small->reportMs, kReportGoalMs);
    met &= bench::printBesideTenth("month's report written as CSV", large->csvMs, small->csvMs, kCsvGoalMs);

    if (!few || !many) {
        std::fprintf(stderr, "the stocktake did not open\n");
        return 1;
    }
    std::printf("a new stocktake of %d materials beside one of %d\n", longCount, kShortStocktake);
    char yardstick[48];
    std::snprintf(yardstick, sizeof yardstick, "the %d-material yardstick", kShortStocktake);
    met &= bench::printRatio("longest hold while it opens", many->stallMs, yardstick, few->stallMs,
                             bench::Goal::under(kLongStallGoalMs));
    met &= bench::printRatio("memory taken", many->growthMb, yardstick, few->growthMb,
                             bench::Goal::under(kLongGrowthGoalMb), "MB");
    met &= bench::printRatio("longest hold of a scan's jump to the last material", many->jumpStallMs, yardstick,
                             few->jumpStallMs, bench::Goal::under(kLongStallGoalMs));
    met &= bench::printRatio("a scan until the last material's field has the keyboard", many->jumpFocusMs, yardstick,
                             few->jumpFocusMs, bench::Goal::under(kJumpGoalMs));
    met &= bench::printRatio("memory taken after the jump", many->jumpGrowthMb, yardstick, few->jumpGrowthMb,
                             bench::Goal::under(kLongGrowthGoalMb), "MB");
    met &= bench::printRatio("heap the page holds after the jump", many->heapMb, yardstick, few->heapMb,
                             bench::Goal::under(kLongGrowthGoalMb), "MB");
    return met ? 0 : 1;
}
