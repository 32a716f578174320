// The stocktake page and the month's stock report under load: the page over 2,000 materials opened
// (made, laid out and painted) and a scan's jump to a material near the end (found, marked, its
// field made and focused, the page painted again); a month's report of 2,000 stock lines, 30 days
// and 300 waste and stocktake lines shown, and written as CSV. Each beside the goal the stock issue
// sets and beside the same work at a tenth of the size, measured in the same run (these machines
// are shared; the ratio says how the work grows). The data comes from the fake platform over the
// real API client, as in the program.
//
//   velmora_counts_bench [rounds]      (default 15; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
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

struct Timings
{
    double openMs{0};
    double jumpMs{0};
    double reportMs{0};
    double csvMs{0};
};

std::optional<Timings> measure(int materials, int stockLines, int days, int lines, int rounds, LocaleController& locale)
{
    bench::SignedInPlatform platform;
    const QString base = QStringLiteral("/organizations/{id}/stock/");
    platform.server.on("GET", base + "materials", FakeResponse::json(materialsJson(materials)));
    platform.server.on("GET", base + "summary", FakeResponse::json(QJsonObject{}));
    platform.server.on("GET", base + "settings", FakeResponse::json(QJsonObject{}));
    platform.server.on("GET", base + "reports", FakeResponse::json(reportJson(stockLines, days, lines)));
    platform.server.on("GET", base + "costs", FakeResponse::json(costsJson(20)));
    StockApi api{platform.client};
    StockController stock{api, QStringLiteral("r-1"), std::chrono::hours(1)};
    auto loading = start(stock.refresh());
    auto report = start(stock.loadReport(QStringLiteral("2025-01-31"), QStringLiteral("2025-03-01")));
    if (!waitFor([&] { return loading->done && report->done; }) || !stock.list() || !stock.report())
        return std::nullopt;
    Timings timings;

    std::vector<double> opens;
    std::vector<double> jumps;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer open;
        open.start();
        auto page = std::make_unique<CountPage>(stock, locale, ScanBarcode{});
        page->resize(1366, 768);
        page->show();
        QCoreApplication::sendPostedEvents();
        page->grab();
        opens.push_back(open.nsecsElapsed() / 1e6);

        // A material near the end of the list: the farthest a scan jumps.
        const int target = materials - 3;
        QWidget* field = nullptr;
        QElapsedTimer jump;
        jump.start();
        page->onScan(barcodeOf(target));
        if (!waitFor([&] {
                field = page->focusWidget();
                return field && field->objectName() == QStringLiteral("count-field-m%1").arg(target);
            }))
            return std::nullopt;
        page->grab();
        jumps.push_back(jump.nsecsElapsed() / 1e6);
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    timings.openMs = median(opens);
    timings.jumpMs = median(jumps);

    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0))};
    std::vector<double> shows;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer show;
        show.start();
        auto view = std::make_unique<StockReportsView>(stock, locale, clock);
        view->resize(1366, 768);
        view->show();
        QCoreApplication::sendPostedEvents();
        view->grab();
        shows.push_back(show.nsecsElapsed() / 1e6);
        // Its own loads end before the next round.
        auto settled = start(stock.loadReport(QStringLiteral("2025-01-31"), QStringLiteral("2025-03-01")));
        waitFor([&] { return settled->done; });
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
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

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 15);
    bench::loadBundledFonts();
    bench::ScreenSetting setting;
    LocaleController& locale = setting.locale;

    const std::optional<Timings> small = measure(200, 200, 3, 30, rounds, locale);
    const std::optional<Timings> large = measure(2000, 2000, 30, 150, rounds, locale);
    if (!small || !large) {
        std::fprintf(stderr, "the stock did not load\n");
        return 1;
    }
    std::printf("stocktake page over 2000 materials and a month's report, %d rounds each\n", rounds);
    bool met = bench::printBesideTenth("stocktake page opened", large->openMs, small->openMs, kOpenGoalMs);
    met &= bench::printBesideTenth("a scan's jump to the list's end", large->jumpMs, small->jumpMs, kJumpGoalMs);
    met &= bench::printBesideTenth("month's report shown", large->reportMs, small->reportMs, kReportGoalMs);
    met &= bench::printBesideTenth("month's report written as CSV", large->csvMs, small->csvMs, kCsvGoalMs);
    return met ? 0 : 1;
}
