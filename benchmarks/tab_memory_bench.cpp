// The memory of the home's tabs: an owner's home at 1366x768 against the fake platform, with a
// menu of a restaurant's size on the counter and the menu tab (one item in three with its photo,
// the others with their type's picture, all served) and half as many stock materials, a kitchen of
// 60 open tickets, dine-in tables and the live table board, a month's sales report, ten staff, the
// invitations and the points. The resident memory on the orders board once settled; after visiting
// every tab (each shown, its first answers come and painted) and going back to the board, before any
// of them rested: the peak; and once the tabs left have rested (each page gives back what it makes
// again when shown, every page kept with its state) and the freed memory was returned: within 10 MB
// of the board's. Beside each, the heap in use, what the process holds of no file (the heap, its
// freed part kept, the threads' stacks) and of the files mapped (code, typefaces). Then how long each
// tab takes to show again, painted, once rested, beside the same tab shown again before it rested:
// the slowest under 100 ms; and the memory once every tab was shown again.
//
//   velmora_tab_memory_bench [menu items]   (default 2,000, the counter's long menu; 20 is the
//                                            smallest run; offscreen)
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
#include "velmora_foundation/ui/page_rest.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"
#include "velmora_restaurant/printing/state/print_worker.h"
#include "velmora_restaurant/shell/ui/home_features.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

constexpr int kTickets = 60;
constexpr int kStaff = 10;
// What the counter calls a long menu: a restaurant reaches it.
constexpr int kMenuItems = 2000;
constexpr double kLeftGoalMb = 10;
constexpr double kReturnGoalMs = 100;
// The rest of the run: longer than the whole visit takes, even at the smallest run under the
// sanitizers, so that no tab rests before the peak and each tab's return before its rest are
// measured (checked: a rest that came too early fails the run); the program's own is a minute.
constexpr std::chrono::milliseconds kRest{20000};
// With the tests, under the sanitizers and beside the other tests, a visit may take longer.
constexpr std::chrono::milliseconds kRestWithTheTests{60000};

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

// The tabs told to rest so far: the pages that received the rest, by their holder's name.
class RestWatch : public QObject
{
public:
    RestWatch() { qApp->installEventFilter(this); }
    bool rested(HomeTab tab) const { return m_rested.contains(QStringLiteral("page-") + toName(tab)); }
    bool anyRested() const { return !m_rested.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == PageRest::type() && watched->parent() &&
            watched->parent()->objectName().startsWith(QLatin1String("page-")))
            m_rested.insert(watched->parent()->objectName());
        return false;
    }

private:
    QSet<QString> m_rested;
};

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
    const int items = bench::roundsArgument(argc, argv, kMenuItems);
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
    const QJsonArray menu = bench::counterMenuJson(items, 0, rig.server.baseUrl());
    rig.server.on("GET", "/organizations/{id}/pos/menu", FakeResponse::json(menu));
    rig.server.on("GET", "/organizations/{id}/menu/manage", FakeResponse::json(menu));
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

    // The program's own periods: the rig's quick polls would churn through every measure.
    HomeServices services = bench::programServices(rig);
    const std::chrono::milliseconds rest = qEnvironmentVariableIsSet("VELMORA_BENCH_SMOKE") ? kRestWithTheTests : kRest;
    services.timing.pageRest = rest;
    rig.home = std::make_unique<HomeScreen>(rig.controller(), rig.locale, rig.selection, services);
    HomeScreen& home = *rig.home;
    home.resize(1366, 768);
    home.show();
    if (!rig.known() || !settle(rig, home)) {
        std::fprintf(stderr, "the home never settled\n");
        return 2;
    }
    // The board as it stays on screen: what the home starts a moment after its first orders are
    // painted (the loads held for the other tabs, the ticket typefaces) started now and ended.
    home.session().firstPageShown();
    PrintWorker::shared().warmUp();
    const QFuture<bool> warm = PrintWorker::shared().run([] { return true; });
    if (!bench::waitFor([&warm] { return warm.isFinished(); }) || !settle(rig, home)) {
        std::fprintf(stderr, "the home never settled\n");
        return 2;
    }
    bench::paintNow(home);
    const Memory onBoard;

    const QList<HomeTab> tabs = otherTabs(home);
    const RestWatch restWatch;
    for (HomeTab tab : tabs) {
        showTab(home, tab);
        if (!settle(rig, home)) {
            std::fprintf(stderr, "the %s tab never settled\n", qPrintable(toName(tab)));
            return 2;
        }
        bench::paintNow(home);
    }
    showTab(home, kOrdersTab);
    drainPostedEvents();
    const Memory visited;

    // Each tab shown again before it rested: everything its page made still at hand.
    QMap<HomeTab, double> keptMs;
    for (HomeTab tab : tabs) {
        keptMs[tab] = showTab(home, tab);
        showTab(home, kOrdersTab);
    }
    if (restWatch.anyRested()) {
        std::fprintf(stderr, "a tab rested during the visit: the run's rest is shorter than the visit\n");
        return 2;
    }

    // Every tab left has rested, and what its page gave back was returned to the system.
    const int givenBefore = FreedMemory::givenBack();
    const auto everyTabRested = [&] {
        return std::all_of(tabs.begin(), tabs.end(), [&](HomeTab tab) { return restWatch.rested(tab); }) &&
               FreedMemory::givenBack() != givenBefore && !FreedMemory::pending();
    };
    if (!bench::waitFor(everyTabRested, int(rest.count()) + 30000)) {
        std::fprintf(stderr, "the tabs left never all rested, or nothing was given back once they had\n");
        return 1;
    }
    drainPostedEvents();
    rig.server.clearLog();
    const Memory rested;

    // Each tab shown again, what its page gave back made again from what its controllers hold.
    QMap<HomeTab, double> restedMs;
    HomeTab slowest = tabs.value(0, kOrdersTab);
    for (HomeTab tab : tabs) {
        restedMs[tab] = showTab(home, tab);
        if (restedMs[tab] > restedMs.value(slowest))
            slowest = tab;
        showTab(home, kOrdersTab);
    }
    drainPostedEvents();
    rig.server.clearLog();
    const Memory returned;

    std::printf("an owner's home at 1366x768 with a counter menu of %d items and %d kitchen tickets, %zu tabs "
                "besides the board, each resting %lld ms after it was left\n",
                items, kTickets, size_t(tabs.size()), static_cast<long long>(rest.count()));
    const char* board = "the home on its board";
    bench::printRatio("  resident memory after visiting every tab, back on the board", visited.resident, board,
                      onBoard.resident, bench::Goal::none(), "MB");
    bench::printRatio("  resident memory once the tabs left had rested", rested.resident, board, onBoard.resident,
                      bench::Goal::none(), "MB");
    bool met =
        bench::printRatio("  more than the home's on its board, the tabs rested", rested.resident - onBoard.resident,
                          board, onBoard.resident, bench::Goal::under(kLeftGoalMb), "MB");
    const QByteArray what = "  longest return to a rested tab (" + toName(slowest).toUtf8() + ")";
    met &= bench::printRatio(what.constData(), restedMs.value(slowest), "the same tab shown again before it rested",
                             keptMs.value(slowest), bench::Goal::under(kReturnGoalMs));
    bench::printRatio("  resident memory once every tab was shown again, back on the board", returned.resident, board,
                      onBoard.resident, bench::Goal::none(), "MB");
    printMemory("on the board", onBoard);
    printMemory("after the visit", visited);
    printMemory("the tabs rested", rested);
    printMemory("every tab shown again", returned);
    return met && bench::allRouted(rig.server) ? 0 : 1;
}
