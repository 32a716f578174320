// The home at rest, in process, against the fake platform with the program's own periods and clock: an
// owner's home at 1366x768 with the live orders of a service under way (accepted and ready ones
// whose preparation times count down by the second, as the stand-in's do), a kitchen of 60 open
// tickets (their waits counted on by the platform as the time passes, nothing else changing),
// dine-in tables and the live table board, the counter, the stock, the invitations and the points.
// The platform answers every route the home calls (the run fails otherwise), tells the time of the
// machine and sets the heartbeat's period as the platform does (30 s). Watched first on its orders,
// then on its kitchen tab, each for whole minutes so that the polls of a minute's period are all
// counted: the requests it sends a minute (by path) and the widgets it repaints a second. Both are
// counts, which a slow or busy machine does not move. The yardstick of the repaints is the clocks
// that tick on the page watched (one repaint a second of each): the home's orders and the kitchen
// each stay within twice that.
//
//   velmora_home_idle_bench [seconds]   (default 60 for each of the two watches; offscreen)
//   velmora_home_idle_bench 1           the smallest form, a few seconds
#include "benchmarks/support/bench_answers.h"
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "benchmarks/support/home_routes.h"
#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tests/restaurant/shell/home/home_rig.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/ticking_label.h"
#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace velmora;
using namespace velmora::test;

namespace {

constexpr int kTickets = 60;
constexpr int kSettleMs = 5000;
constexpr double kRepaintGoal = 2.0;
// The live orders a home at rest shows: those of a service under way still on the board.
constexpr int kDrawnOrders = 24;

// Counts the paint events of the widgets inside `root`, and apart those of its ticking clocks.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget* root) : m_root(root) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }

    void setRoot(QWidget* root) { m_root = root; }
    int count() const { return m_count; }
    int clocks() const { return m_clocks; }
    void reset()
    {
        m_count = 0;
        m_clocks = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && m_root &&
            (watched == m_root || m_root->isAncestorOf(static_cast<QWidget*>(watched)))) {
            ++m_count;
            if (qobject_cast<TickingLabel*>(watched))
                ++m_clocks;
        }
        return false;
    }

private:
    QWidget* m_root;
    int m_count{0};
    int m_clocks{0};
};

// Watches the home for `seconds`: the requests a minute by path, and the paints counted.
std::map<QString, int> watch(FakePlatform& server, int seconds)
{
    const qsizetype before = server.requests().size();
    bench::waitFor([] { return false; }, seconds * 1000);
    std::map<QString, int> paths;
    const QList<RecordedRequest> all = server.requests();
    for (qsizetype i = before; i < all.size(); ++i)
        ++paths[all.at(i).method + QLatin1Char(' ') + all.at(i).path];
    return paths;
}

void printRequests(const char* what, const std::map<QString, int>& paths, int seconds)
{
    int total = 0;
    for (const auto& entry : paths)
        total += entry.second;
    std::printf("%s: %.1f requests a minute\n", what, total * 60.0 / seconds);
    for (const auto& [path, count] : paths)
        std::printf("    %6.1f/min  %s\n", count * 60.0 / seconds, qPrintable(path));
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int seconds = bench::roundsArgument(argc, argv, 60);
    const int settleMs = std::min(kSettleMs, seconds * 1000);
    velmora::bench::loadBundledFonts();

    HomeRig rig;
    rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"})});
    // Orders being cooked and waiting to go, timed around now as the stand-in's are: none placed, so
    // nothing rings and no answer window runs out while the home rests.
    QJsonArray orders;
    for (const QJsonValue& order : demoOrderPoll(QDateTime::currentDateTimeUtc(), kDrawnOrders)) {
        const QString status = order[QStringLiteral("status")].toString();
        if (status == QLatin1String("ACCEPTED") || status == QLatin1String("READY"))
            orders.append(order);
    }
    rig.setOrders(orders);
    const qint64 startedAt = QDateTime::currentSecsSinceEpoch();
    rig.server.on("GET", "/organizations/{id}/kitchen/tickets", [startedAt](const RecordedRequest&) {
        QJsonArray tickets;
        const qint64 waited = QDateTime::currentSecsSinceEpoch() - startedAt;
        for (int i = 0; i < kTickets; ++i)
            tickets.append(bench::kitchenTicketJson(i, 0, waited));
        return FakeResponse::json(QJsonObject{{"settings", QJsonObject{{"kitchenMode", "KDS"}}}, {"tickets", tickets}});
    });
    QTemporaryDir counterFolder;
    bench::serveWholeHome(rig, counterFolder);
    bench::serveDiningRoom(rig);
    // The platform's clock is the machine's, as the home's own is: the server-corrected clock that
    // times the orders then runs with the seconds.
    rig.server.on("POST", "/organizations/{id}/heartbeat", [](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{
            {"serverTime", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}, {"heartbeatSeconds", 30}});
    });

    // The program's own periods and clock.
    HomeScreen home(rig.controller(), rig.locale, rig.selection, bench::programServices(rig));
    home.resize(1366, 768);
    home.show();
    if (!bench::waitFor([&home] { return home.restaurantKnown() && !home.rebuildPending(); }, 30000)) {
        std::fprintf(stderr, "the home never knew its restaurant\n");
        return 2;
    }
    bench::waitFor([] { return false; }, settleMs);

    PaintCount paints(&home);
    const std::map<QString, int> onOrders = watch(rig.server, seconds);
    const double homePaints = paints.count() / double(seconds);
    const double homeClocks = paints.clocks() / double(seconds);

    home.select(kKitchenTab);
    bench::waitFor([] { return false; }, settleMs);
    QWidget* kitchen = home.findChild<QWidget*>(QStringLiteral("page-kitchen"));
    paints.setRoot(kitchen);
    paints.reset();
    const std::map<QString, int> onKitchen = watch(rig.server, seconds);
    const double kitchenPaints = paints.count() / double(seconds);
    const double kitchenClocks = paints.clocks() / double(seconds);

    std::printf("the home at rest with %d live orders, %d s on each tab after %.1f s settling\n", int(orders.size()),
                seconds, settleMs / 1000.0);
    printRequests("on the orders tab", onOrders, seconds);
    printRequests("on the kitchen tab", onKitchen, seconds);
    // The orders' clocks tick every second; all else the home repaints at rest is on top of them.
    bool met = true;
    met &= bench::printRatio("repaints a second, the home on its orders", homePaints, "its clocks' own", homeClocks,
                             bench::Goal::ratioAtMost(kRepaintGoal), "/s");
    // The minutes of the kitchen's waits move on by themselves, a chip a minute per ticket, which the
    // goal allows for.
    met &= bench::printRatio("repaints a second, kitchen page at rest with 60 tickets", kitchenPaints,
                             "the home's on its orders", homePaints, bench::Goal::under(kRepaintGoal), "/s");
    std::printf("  of which clocks: %.2f/s on the kitchen\n", kitchenClocks);
    return met && bench::allRouted(rig.server) ? 0 : 1;
}
