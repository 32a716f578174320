// The live order board under load: building it with 200 live orders, rebuilding it after a poll in
// which one order changed (the whole synchronous reaction to the orders controller's change, cards
// included) and painting it, each beside the same work with 20 orders; one answer of 2,000 orders;
// and the process's resident memory with 100 orders on the board, beside the memory before the
// board. The orders come from the fake platform over the real API client, as in the program.
//
//   velmora_board_bench [rebuilds]      (default 30; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_memory.h"
#include "benchmarks/support/bench_orders.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/orders/ui/order_card.h"
#include "velmora_restaurant/orders/ui/orders_page.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <optional>
#include <vector>

using namespace velmora;
using namespace velmora::bench;

namespace {

const QDateTime kNow = QDateTime::currentDateTimeUtc();
// The first build of 200 orders should stay under this; it took 200 ms when each card was shown and
// laid out on its own and every card was made whether on screen or not.
constexpr double kFirstBuildGoalMs = 60;

// The board of one restaurant over the fake platform: the orders, the language and theme, the page.
struct Board
{
    OrdersRig rig;
    LocaleController locale{QStringLiteral("ar")};
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};
    BoardHold hold;
    std::optional<OrdersPage> page;

    explicit Board(int count) : rig(count, kNow) {}

    // Loads the orders, then shows the page empty as the home does.
    bool open()
    {
        if (!rig.load())
            return false;
        page.emplace(rig.orders, rig.alerts, locale, hold);
        page->setInputs(QStringLiteral("مطعم الأصالة"), nullptr, true, true);
        page->resize(1440, 900);
        page->show();
        QCoreApplication::processEvents();
        return true;
    }
    qsizetype cards() const { return page->findChildren<OrderCard*>().size(); }
};

struct Timings
{
    double buildMs = 0;
    double paintMs = 0;
    double rebuildMs = 0;
    double rebuildWorstMs = 0;
    double repaintMs = 0;
    qsizetype cards = 0;
};

// The first build and paint of `count` orders, then `rounds` polls that each changed one order.
std::optional<Timings> measure(int count, int rounds)
{
    Board board(count);
    if (!board.open())
        return std::nullopt;
    Timings timings;
    timings.buildMs = timeMs([&board] { board.page->rebuild(); });
    timings.paintMs = timeMs([&board] { board.page->grab(); });
    timings.cards = board.cards();

    // From the controller's change (this connection comes first) to the page rebuilt.
    QElapsedTimer reaction;
    std::vector<double> reactions;
    QObject::connect(&board.rig.orders, &OrdersController::changed, [&reaction] { reaction.start(); });
    QObject::connect(&board.rig.orders, &OrdersController::changed, &*board.page, &OrdersPage::rebuild);
    QObject::connect(&board.rig.orders, &OrdersController::changed, [&] { reactions.push_back(elapsedMs(reaction)); });
    std::vector<double> repaints;
    for (int round = 0; round < rounds; ++round) {
        board.rig.changeOne(round);
        if (!board.rig.refresh())
            return std::nullopt;
        repaints.push_back(timeMs([&board] { board.page->grab(); }));
    }
    if (reactions.empty())
        return std::nullopt;
    timings.rebuildMs = median(reactions);
    timings.rebuildWorstMs = worst(reactions);
    timings.repaintMs = median(repaints);
    return timings;
}

} // namespace

int main(int argc, char** argv)
{
    offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = roundsArgument(argc, argv, 30);
    loadBundledFonts();

    // Resident memory with 100 live orders on the board.
    {
        const double before = ownMemoryMb();
        Board board(100);
        if (!board.open())
            return 1;
        board.page->rebuild();
        board.page->grab();
        QCoreApplication::processEvents();
        std::printf("board with 100 live orders (%lld cards)\n", static_cast<long long>(board.cards()));
        printRatio("  resident memory", ownMemoryMb(), "before the board", before, Goal::none(), "MB");
    }

    const std::optional<Timings> small = measure(20, rounds);
    const std::optional<Timings> large = measure(200, rounds);
    if (!small || !large) {
        std::fprintf(stderr, "the orders did not load, or a poll did not end\n");
        return 1;
    }
    std::printf("board with 200 live orders (%lld cards) beside 20 (%lld cards), %d polls\n",
                static_cast<long long>(large->cards), static_cast<long long>(small->cards), rounds);
    const char* yardstick = "20 orders";
    const bool met =
        printRatio("  first build", large->buildMs, yardstick, small->buildMs, Goal::under(kFirstBuildGoalMs));
    printRatio("  first layout and paint", large->paintMs, yardstick, small->paintMs, Goal::none());
    printRatio("  rebuild after one order changed, median", large->rebuildMs, yardstick, small->rebuildMs,
               Goal::none());
    std::printf("  rebuild after one order changed, worst: %.2f ms\n", large->rebuildWorstMs);
    printRatio("  layout and paint after that rebuild", large->repaintMs, yardstick, small->repaintMs, Goal::none());

    // One answer of 2,000 orders: the build, then the layout and paint that follow it.
    {
        Board board(2000);
        if (!board.open()) {
            std::fprintf(stderr, "the orders did not load\n");
            return 1;
        }
        const double buildMs = timeMs([&board] { board.page->rebuild(); });
        const double paintMs = timeMs([&board] { board.page->grab(); });
        std::printf("board first build, 2000 orders: %.0f ms, then %.0f ms of layout and paint (%lld cards)\n", buildMs,
                    paintMs, static_cast<long long>(board.cards()));
        printRatio("  2000 orders' first build", buildMs, "200 orders'", large->buildMs, Goal::none());
    }
    return met ? 0 : 1;
}
