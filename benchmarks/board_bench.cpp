// The live order board under load: its first build with 200 live orders up to its first frame (the
// page shown, built, laid out and painted, as the home shows it), rebuilding it after a poll in
// which one order changed (the whole synchronous reaction to the orders controller's change, cards
// included) and painting it, each beside the same work with a tenth of the orders; one answer of ten
// times the orders; and the process's resident memory with half of them on the board, beside the
// memory before the board. The orders come from the fake platform over the real API client, as in
// the program.
//
//   velmora_board_bench [rebuilds] [orders]   (default 30 rebuilds, 200 orders; the smallest run is
//                                              `velmora_board_bench 1 10`; QT_QPA_PLATFORM defaults
//                                              to offscreen)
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
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

using namespace velmora;
using namespace velmora::bench;

namespace {

const QDateTime kNow = QDateTime::currentDateTimeUtc();
// The first build of 200 orders, to its first frame, should stay under this; the program took 27 ms
// for it on a quiet machine.
constexpr double kFirstBuildGoalMs = 60;
constexpr int kOrders = 200;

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

    // Loads the orders and makes the page, not shown yet.
    bool open()
    {
        if (!rig.load())
            return false;
        page.emplace(rig.orders, rig.alerts, locale, hold);
        page->setInputs(QStringLiteral("مطعم الأصالة"), nullptr, true, true);
        page->resize(1440, 900);
        return true;
    }
    // Shows the page as the home does: it builds on showing; what it posted (the layouts among it)
    // is delivered.
    void show()
    {
        page->show();
        QCoreApplication::sendPostedEvents();
    }
    // The first build to the first frame: shown, built, laid out, then painted; the time of each
    // part.
    std::pair<double, double> firstFrame()
    {
        const double buildMs = timeMs([this] { show(); });
        return {buildMs, timeMs([this] { page->grab(); })};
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
    std::tie(timings.buildMs, timings.paintMs) = board.firstFrame();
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
    const int orders = argc > 2 ? std::max(10, std::atoi(argv[2])) : kOrders;
    loadBundledFonts();

    // Resident memory with half the live orders on the board.
    {
        const double before = ownMemoryMb();
        Board board(orders / 2);
        if (!board.open())
            return 1;
        board.show();
        board.page->grab();
        QCoreApplication::processEvents();
        std::printf("board with %d live orders (%lld cards)\n", orders / 2, static_cast<long long>(board.cards()));
        printRatio("  resident memory", ownMemoryMb(), "before the board", before, Goal::none(), "MB");
    }

    const std::optional<Timings> small = measure(orders / 10, rounds);
    const std::optional<Timings> large = measure(orders, rounds);
    if (!small || !large) {
        std::fprintf(stderr, "the orders did not load, or a poll did not end\n");
        return 1;
    }
    std::printf("board with %d live orders (%lld cards) beside %d (%lld cards), %d polls\n", orders,
                static_cast<long long>(large->cards), orders / 10, static_cast<long long>(small->cards), rounds);
    const QByteArray fewOrders = QByteArray::number(orders / 10) + " orders";
    const char* yardstick = fewOrders.constData();
    const bool met = printRatio("  first build to its first frame", large->buildMs + large->paintMs, yardstick,
                                small->buildMs + small->paintMs, Goal::under(kFirstBuildGoalMs));
    printRatio("    of which shown, built and laid out", large->buildMs, yardstick, small->buildMs, Goal::none());
    printRatio("    of which painted", large->paintMs, yardstick, small->paintMs, Goal::none());
    printRatio("  rebuild after one order changed, median", large->rebuildMs, yardstick, small->rebuildMs,
               Goal::none());
    std::printf("  rebuild after one order changed, worst: %.2f ms\n", large->rebuildWorstMs);
    printRatio("  layout and paint after that rebuild", large->repaintMs, yardstick, small->repaintMs, Goal::none());

    // One answer of ten times the orders: the build, then the paint that follows it.
    {
        Board board(orders * 10);
        if (!board.open()) {
            std::fprintf(stderr, "the orders did not load\n");
            return 1;
        }
        const auto [buildMs, paintMs] = board.firstFrame();
        std::printf("board first build, %d orders: %.0f ms, then %.0f ms of paint (%lld cards)\n", orders * 10, buildMs,
                    paintMs, static_cast<long long>(board.cards()));
        const QByteArray many = QByteArray::number(orders * 10) + " orders' first frame";
        const QByteArray fewer = QByteArray::number(orders) + " orders'";
        printRatio(many.constData(), buildMs + paintMs, fewer.constData(), large->buildMs + large->paintMs,
                   Goal::none());
    }
    return met ? 0 : 1;
}
