// The materials section under load: a list of 500, 5,000 and 20,000 materials decoded, the
// section's first show (made, laid out and painted), a search keystroke and an unchanged refresh.
// The figures at 5,000 and 20,000 stand beside the same work over 500 materials measured in the same
// run (these machines are shared; the ratio says how the work grows with the list): a keystroke at
// 20,000 materials takes at most twice one at 500, as only the rows in view are painted. The
// materials come from the fake platform over the real API client, as in the program.
//
//   velmora_materials_bench [rounds]      (default 15; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/stock/data/stock_api.h"
#include "velmora_restaurant/stock/domain/stock_material_list.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/materials_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

// Goals at 20,000 materials, beside the same work at 500.
constexpr double kKeystrokeRatio = 2;
constexpr double kFirstShowGoalMs = 300;

// `count` materials, seven in ten raw (the kind the section opens on), with names, levels, costs,
// barcodes and packs as a large kitchen's list has them.
QJsonObject materialsJson(int count)
{
    const char* kinds[] = {"RAW", "RAW", "RAW", "RAW", "RAW", "RAW", "RAW", "RESOLD", "CONSUMABLE", "PREPARED"};
    const char* levels[] = {"OK", "OK", "OK", "LOW", "OUT"};
    const char* units[] = {"g", "ml", "pc"};
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        items.append(QJsonObject{{"id", QStringLiteral("m%1").arg(i)},
                                 {"kind", kinds[i % 10]},
                                 {"name", QStringLiteral("Matière %1 de la réserve").arg(i)},
                                 {"unit", units[i % 3]},
                                 {"purchaseUnit", "sac"},
                                 {"purchaseFactor", 25000},
                                 {"onHand", 1000 + i * 37},
                                 {"minQty", i % 4 ? 500 : 0},
                                 {"level", levels[i % 5]},
                                 {"unitCostMicro", i % 6 ? QJsonValue(180000 + i) : QJsonValue()},
                                 {"valueMinor", 27000 + i},
                                 {"barcode", QStringLiteral("613%1").arg(i, 10, 10, QLatin1Char('0'))}});
    }
    return {{"items", items},
            {"summary", QJsonObject{{"low", count / 5}, {"out", count / 5}}},
            {"canCost", true},
            {"canManage", true},
            {"canOps", true}};
}

struct Timings
{
    double decodeMs{0};
    double firstShowMs{0};
    double keystrokeMs{0};
    double refreshMs{0};
    double reactionMs{0};
};

// One size of list, measured `rounds` times each.
std::optional<Timings> measure(int count, int rounds, LocaleController& locale)
{
    bench::SignedInPlatform platform;
    const QJsonObject answer = materialsJson(count);
    platform.server.on("GET", "/organizations/{id}/stock/materials", FakeResponse::json(answer));
    platform.server.on("GET", "/organizations/{id}/stock/summary", FakeResponse::json(QJsonObject{}));
    platform.server.on("GET", "/organizations/{id}/stock/settings", FakeResponse::json(QJsonObject{}));
    platform.server.on("GET", "/organizations/{id}/stock/legacy", FakeResponse::json(QJsonObject{}));
    StockApi api{platform.client};
    StockController stock{api, QStringLiteral("r-1"), std::chrono::hours(1)};

    Timings timings;
    const QJsonObject parsed = QJsonDocument::fromJson(QJsonDocument(answer).toJson()).object();
    std::vector<double> decodes;
    for (int round = 0; round < rounds; ++round) {
        StockMaterialList list;
        decodes.push_back(bench::timeMs([&] { list = StockMaterialList::fromJson(parsed); }));
        if (list.items.size() != count)
            return std::nullopt;
    }
    timings.decodeMs = median(decodes);

    auto loading = start(stock.refresh());
    if (!waitFor([&] { return loading->done; }) || !stock.list())
        return std::nullopt;

    std::unique_ptr<MaterialsView> view;
    const std::vector<double> shows =
        bench::timeFirstShows(rounds, view, [&] { return std::make_unique<MaterialsView>(stock, locale); });
    timings.firstShowMs = median(shows);

    // A keystroke narrows the list, the next one widens it again: the reaction and the repaint.
    auto* search = view->findChild<QLineEdit*>(QStringLiteral("stock-search"));
    std::vector<double> keystrokes;
    for (int round = 0; round < rounds; ++round) {
        keystrokes.push_back(bench::timeMs([&] {
            if (round % 2 == 0)
                QTest::keyClick(search, Qt::Key_1);
            else
                QTest::keyClick(search, Qt::Key_Backspace);
            QCoreApplication::sendPostedEvents();
            view->grab();
        }));
    }
    timings.keystrokeMs = median(keystrokes);

    // The minute's poll that brings the same list: the three requests, decoding and the view's
    // reaction.
    std::vector<double> refreshes;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer refresh;
        refresh.start();
        auto again = start(stock.refresh());
        if (!waitFor([&] { return again->done; }))
            return std::nullopt;
        QCoreApplication::sendPostedEvents();
        view->grab();
        refreshes.push_back(refresh.nsecsElapsed() / 1e6);
    }
    timings.refreshMs = median(refreshes);

    // The view's own part of it: its reaction to the controller's change and the repaint.
    std::vector<double> reactions;
    for (int round = 0; round < rounds; ++round) {
        reactions.push_back(bench::timeMs([&] {
            view->rebuild();
            view->grab();
        }));
    }
    timings.reactionMs = median(reactions);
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

    const std::optional<Timings> small = measure(500, rounds, locale);
    const std::optional<Timings> middle = measure(5000, rounds, locale);
    const std::optional<Timings> large = measure(20000, rounds, locale);
    if (!small || !middle || !large) {
        std::fprintf(stderr, "the materials did not load\n");
        return 1;
    }
    std::printf("materials section over 500, 5,000 and 20,000 materials, %d rounds each\n", rounds);
    const auto line = [](const char* what, double ms, double smallMs, bench::Goal goal) {
        return bench::printRatio(what, ms, "the 500-material yardstick", smallMs, goal);
    };
    line("5,000: decoding the list", middle->decodeMs, small->decodeMs, bench::Goal::none());
    line("5,000: first show", middle->firstShowMs, small->firstShowMs, bench::Goal::none());
    line("5,000: a search keystroke", middle->keystrokeMs, small->keystrokeMs, bench::Goal::none());
    line("5,000: an unchanged refresh", middle->refreshMs, small->refreshMs, bench::Goal::none());
    line("20,000: decoding the list", large->decodeMs, small->decodeMs, bench::Goal::none());
    bool met = line("20,000: first show", large->firstShowMs, small->firstShowMs, bench::Goal::under(kFirstShowGoalMs));
    met &= line("20,000: a search keystroke", large->keystrokeMs, small->keystrokeMs,
                bench::Goal::ratioAtMost(kKeystrokeRatio));
    line("20,000: an unchanged refresh", large->refreshMs, small->refreshMs, bench::Goal::none());
    line("  of which the view's reaction", large->reactionMs, small->reactionMs, bench::Goal::none());
    std::printf("%s\n", met ? "goals met" : "goals missed");
    return met ? 0 : 2;
}
