// The memory of the home's tabs: an owner's home at 1366x768 against the fake platform, with a
// counter menu of a restaurant's size (its pictures served) and half as many stock materials, a
// kitchen of 60 open tickets, dine-in tables and the live table board, a month's sales report, ten
// staff, the invitations and the points. The resident memory on the orders board once settled; after
// visiting every tab (each shown, its first answers come and painted) and going back to the board;
// and once the tabs left have rested (the rest shortened to a moment: each page gives back what it
// makes again when shown, every page kept with its state) and the freed memory was returned: within
// 10 MB of the board's. Beside each, the heap in use, what the process holds of no file (the heap,
// its freed part kept, the threads' stacks) and of the files mapped (code, typefaces). Then how long
// a rested tab takes to show again, painted, beside showing a tab that had not rested (under 100 ms),
// and the memory once every tab was shown again.
//
//   velmora_tab_memory_bench [menu items]   (default 400; 20 is the smallest run; offscreen)
#include "benchmarks/support/bench_answers.h"
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_memory.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "benchmarks/support/home_routes.h"
#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/drain_events.h"
#include "velmora_foundation/core/platform/freed_memory.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"
#include "velmora_restaurant/shell/ui/home_features.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

constexpr int kTickets = 60;
constexpr int kStaff = 10;
constexpr double kLeftGoalMb = 10;
constexpr double kReturnGoalMs = 100;
// The rest of the run: long enough for a tab's first answers, short beside the program's.
constexpr std::chrono::milliseconds kRest{1500};
// How long the board stays on screen before it is measured: beyond the home's loads that follow its
// first orders.
constexpr std::chrono::milliseconds kBoardSettled{3000};

// The memory of the process at one moment, in MB.
struct Memory
{
    double resident{bench::ownMemoryMb()};
    double heap{bench::heapInUseMb()};
    double anonymous{bench::ownMemoryMb("RssAnon:")};
    double files{bench::ownMemoryMb("RssFile:")};
};

void printMemory(const char* when, const Memory& memory)
{
    std::printf("  %s: resident %.1f MB, of which %.1f MB of no file (heap in use %.1f MB) and %.1f MB of "
                "files mapped\n",
                when, memory.resident, memory.anonymous, memory.heap, memory.files);
}

// Shows `tab` and brings it on screen: its page made when it has none, laid out and painted.
double showTab(HomeScreen& home, HomeTab tab)
{
    return bench::timeMs([&] {
        home.select(tab);
        bench::paintNow(home);
    });
}

// The tabs the navigation offers besides the board and the More page (the home's own list).
QList<HomeTab> otherTabs(const HomeScreen& home)
{
    QList<HomeTab> tabs;
    for (const Dest& dest : home.destinations()) {
        if (dest.tab != kOrdersTab && dest.tab != kMoreTab)
            tabs.append(dest.tab);
    }
    return tabs;
}

// Settled: every answer in, nothing rebuilding, the freed memory given back. What the fake platform
// recorded of the requests is let go: it is the rig's memory, not the program's.
bool settle(HomeRig& rig, HomeScreen& home)
{
    const bool idle = bench::waitFor([&] { return waitUntilIdle(rig.client, 0) && !home.rebuildPending(); }, 30000);
    drainPostedEvents();
    rig.server.clearLog();
    return idle && bench::turnsUntilGivenBack() >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int items = bench::roundsArgument(argc, argv, 400);
    bench::loadBundledFonts();

    HomeRig rig(QStringLiteral("fr"));
    rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"})});
    rig.setOrders({orderJson("o-1", "101", "ACCEPTED"), orderJson("o-2", "102", "READY")});
    QTemporaryDir counterFolder;
    bench::serveWholeHome(rig, counterFolder);
    bench::serveDiningRoom(rig);
    QJsonArray tickets;
    for (int i = 0; i < kTickets; ++i)
        tickets.append(bench::kitchenTicketJson(i, 0, 0));
    rig.server.on(
        "GET", "/organizations/{id}/kitchen/tickets",
        FakeResponse::json(QJsonObject{{"settings", QJsonObject{{"kitchenMode", "KDS"}}}, {"tickets", tickets}}));
    rig.server.on("GET", "/organizations/{id}/pos/menu", FakeResponse::json(bench::counterMenuJson(items)));
    rig.server.on("GET", "/organizations/{id}/reports/sales", FakeResponse::json(bench::salesReportJson(30, 20)));
    rig.server.on(
        "GET", "/organizations/{id}/finance/summary",
        FakeResponse::json(QJsonObject{{"current", QJsonObject{{"salesMinor", 1845000}, {"ordersCount", 23}}}}));
    rig.server.on("GET", "/organizations/{id}/stock/legacy", FakeResponse::json(QJsonObject{}));
    QJsonArray materials;
    for (int i = 0; i < std::max(12, items / 2); ++i)
        materials.append(QJsonObject{{"id", QStringLiteral("m-%1").arg(i)},
                                     {"name", QStringLiteral("Farine %1").arg(i)},
                                     {"unit", "g"},
                                     {"onHand", 5000 - 40 * (i % 120)}});
    rig.server.on("GET", "/organizations/{id}/stock/materials",
                  FakeResponse::json(QJsonObject{{"items", materials}, {"canManage", true}, {"canOps", true}}));
    QJsonArray staff;
    for (int i = 0; i < kStaff; ++i)
        staff.append(QJsonObject{{"userId", QStringLiteral("u-%1").arg(i)},
                                 {"phone", QStringLiteral("+21377010%1").arg(i, 4, 10, QLatin1Char('0'))},
                                 {"fullName", QStringLiteral("Employé %1").arg(i)},
                                 {"role", "WAITER"}});
    rig.server.on("GET", "/organizations/{id}/staff", FakeResponse::json(staff));
    bench::servePictures(rig.server);
    ItemTypePhoto::setApiBase(rig.server.baseUrl());

    HomeServices services = rig.services();
    services.timing.pageRest = kRest;
    rig.home = std::make_unique<HomeScreen>(rig.controller(), rig.locale, rig.selection, services);
    HomeScreen& home = *rig.home;
    home.resize(1366, 768);
    home.show();
    if (!rig.known() || !settle(rig, home)) {
        std::fprintf(stderr, "the home never settled\n");
        return 2;
    }
    // The board as it stays on screen: what the home loads a moment after its first orders are shown
    // (the ticket typefaces) has come.
    bench::waitFor([] { return false; }, int(kBoardSettled.count()));
    if (!settle(rig, home)) {
        std::fprintf(stderr, "the home never settled\n");
        return 2;
    }
    bench::paintNow(home);
    const Memory onBoard;

    const QList<HomeTab> tabs = otherTabs(home);
    for (HomeTab tab : tabs) {
        showTab(home, tab);
        if (!settle(rig, home)) {
            std::fprintf(stderr, "the %s tab never settled\n", qPrintable(toName(tab)));
            return 2;
        }
        bench::paintNow(home);
    }
    const double keptMs = showTab(home, tabs.value(0, kOrdersTab));
    showTab(home, kOrdersTab);
    const Memory visited;

    // Every tab left has rested, and what its page gave back was returned to the system.
    const int givenBefore = FreedMemory::givenBack();
    bench::waitFor([] { return false; }, int(kRest.count()) + 200);
    if (bench::turnsUntilGivenBack() < 0 || FreedMemory::givenBack() == givenBefore) {
        std::fprintf(stderr, "nothing was given back once the tabs left had rested\n");
        return 1;
    }
    drainPostedEvents();
    rig.server.clearLog();
    const Memory rested;

    // Each tab shown again, what its page gave back made again from what its controllers hold.
    double longestMs = 0;
    HomeTab slowest = kOrdersTab;
    for (HomeTab tab : tabs) {
        const double ms = showTab(home, tab);
        if (ms > longestMs) {
            longestMs = ms;
            slowest = tab;
        }
        showTab(home, kOrdersTab);
    }
    drainPostedEvents();
    rig.server.clearLog();
    const Memory returned;

    std::printf("an owner's home at 1366x768 with a counter menu of %d items and %d kitchen tickets, %zu tabs "
                "besides the board, each resting %lld ms after it was left\n",
                items, kTickets, size_t(tabs.size()), static_cast<long long>(kRest.count()));
    const char* board = "the home on its board";
    bench::printRatio("  resident memory after visiting every tab, back on the board", visited.resident, board,
                      onBoard.resident, bench::Goal::none(), "MB");
    bench::printRatio("  resident memory once the tabs left had rested", rested.resident, board, onBoard.resident,
                      bench::Goal::none(), "MB");
    bool met =
        bench::printRatio("  more than the home's on its board, the tabs rested", rested.resident - onBoard.resident,
                          board, onBoard.resident, bench::Goal::under(kLeftGoalMb), "MB");
    const QByteArray what = "  longest return to a rested tab (" + toName(slowest).toUtf8() + ")";
    met &= bench::printRatio(what.constData(), longestMs, "showing a tab that had not rested", keptMs,
                             bench::Goal::under(kReturnGoalMs));
    bench::printRatio("  resident memory once every tab was shown again, back on the board", returned.resident, board,
                      onBoard.resident, bench::Goal::none(), "MB");
    printMemory("on the board", onBoard);
    printMemory("after the visit", visited);
    printMemory("the tabs rested", rested);
    printMemory("every tab shown again", returned);
    return met && bench::allRouted(rig.server) ? 0 : 1;
}
