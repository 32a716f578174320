// The home through a whole service: an owner's home at 1366x768 on its orders, in process, against
// the fake platform (every route the home calls), for 12 hours of a restaurant's day run 240 times
// faster: the home's clock, the order polls, the heartbeat and the ringing all go at that pace, and
// an order arrives every few minutes of that day, is accepted, made ready and picked up. Prints the
// resident memory at the start of the service (after its first hour) and at its end, and at each
// hour between: what a home left open all day holds must stay bounded.
//
//   velmora_home_soak_bench [hours]   (default 12; offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_memory.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "benchmarks/support/home_routes.h"
#include "tests/restaurant/tables/board_fixtures.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

using namespace velmora;
using namespace velmora::test;

namespace {

// Seconds of the service a second of the run.
constexpr int kSpeed = 240;
// An order arrives every few minutes of the service, and lives this long on the board.
constexpr int kArrivalMinutes = 3;
constexpr int kAcceptedAfterMinutes = 2;
constexpr int kReadyAfterMinutes = 17;
constexpr int kGoneAfterMinutes = 22;
// What the memory at the end may be of that at the start.
constexpr double kGrowthGoal = 1.05;

// The live orders of the service at `now`, which began at `opened`: the newest first.
QJsonArray liveOrders(const QDateTime& opened, const QDateTime& now)
{
    QJsonArray live;
    const qint64 minutes = opened.secsTo(now) / 60;
    for (qint64 i = minutes / kArrivalMinutes; i >= 0; --i) {
        const QDateTime placed = opened.addSecs(i * kArrivalMinutes * 60);
        const qint64 age = placed.secsTo(now) / 60;
        if (age >= kGoneAfterMinutes)
            break;
        const char* status = age < kAcceptedAfterMinutes ? "PLACED" : age < kReadyAfterMinutes ? "ACCEPTED" : "READY";
        live.append(QJsonObject{{"id", QStringLiteral("o-%1").arg(i)},
                                {"number", QString::number(1000 + i)},
                                {"type", i % 3 ? "PICKUP" : "DELIVERY"},
                                {"status", status},
                                {"totalMinor", 180000 + 5000 * (i % 9)},
                                {"placedAt", placed.toString(Qt::ISODate)},
                                {"respondBy", placed.addSecs(300).toString(Qt::ISODate)}});
    }
    return live;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int hours = bench::roundsArgument(argc, argv, 12);
    bench::loadBundledFonts();

    HomeRig rig;
    rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"})});
    QTemporaryDir counterFolder;
    bench::serveWholeHome(rig, counterFolder);
    const QDateTime opened = rig.homeClock.now();
    rig.server.on("GET", "/organizations/{id}/table-orders/board", FakeResponse::json(boardJson(QJsonArray{})));
    rig.server.on(
        "GET", "/organizations/{id}/kitchen/tickets",
        FakeResponse::json(QJsonObject{{"settings", QJsonObject{{"kitchenMode", "KDS"}}}, {"tickets", QJsonArray{}}}));
    rig.server.on("GET", "/organizations/{id}/kitchen/settings", FakeResponse::json(QJsonObject{}));
    rig.server.on("GET", "/organizations/{id}/dine-in/tables",
                  FakeResponse::json(QJsonObject{{"tables", QJsonArray{}}}));
    rig.server.on("GET", "/organizations/{id}/orders", [&rig, opened](const RecordedRequest&) {
        return FakeResponse::json(liveOrders(opened, rig.homeClock.now()));
    });
    // The program's periods, at the service's pace.
    rig.ordersTiming = {std::chrono::milliseconds(5000 / kSpeed), std::chrono::milliseconds(15000 / kSpeed)};
    HomeServices services = rig.services();
    services.timing.connection.perSecond = std::chrono::milliseconds(std::max(1, 1000 / kSpeed));
    rig.apis.set.find<AlertController::Timing>()->ringEvery = std::chrono::milliseconds(std::max(1, 1000 / kSpeed));
    services.timing.stripsWait = std::chrono::milliseconds(1000);
    // The clock moves on at the same pace.
    constexpr int tickMs = 50;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&rig] { rig.homeClock.advanceMs(qint64(tickMs) * kSpeed); });
    tick.start(tickMs);
    // The platform's log of requests lives in this process too: it is emptied as it goes, so that
    // only the home's memory is watched.
    qsizetype requests = 0;
    QTimer forget;
    QObject::connect(&forget, &QTimer::timeout, [&rig, &requests] {
        requests += rig.server.requests().size();
        rig.server.clearLog();
    });
    forget.start(200);

    HomeScreen home(rig.controller(), rig.locale, rig.selection, services);
    home.resize(1366, 768);
    home.show();
    if (!bench::waitFor([&home] { return home.pagesShown(); }, 30000)) {
        std::fprintf(stderr, "the home never showed its pages\n");
        return 2;
    }
    const auto serviceHours = [&rig, opened] { return opened.secsTo(rig.homeClock.now()) / 3600.0; };
    // The first hour of the service fills the caches a home keeps all day.
    bench::waitFor([&] { return serviceHours() >= 1; }, 3600 * 1000);
    const double atStart = bench::ownMemoryMb();
    std::printf("the home through %d hours of service at %dx speed, an order every %d minutes\n", hours, kSpeed,
                kArrivalMinutes);
    std::printf("  hour 1: %.1f MB\n", atStart);
    for (int hour = 2; hour <= hours; ++hour) {
        bench::waitFor([&] { return serviceHours() >= hour; }, 3600 * 1000);
        std::printf("  hour %d: %.1f MB (%lld requests so far)\n", hour, bench::ownMemoryMb(),
                    static_cast<long long>(requests));
        std::fflush(stdout);
    }
    const double atEnd = bench::ownMemoryMb();
    bench::printRatio("resident memory at the end of the service", atEnd, "at its start", atStart,
                      bench::Goal::ratioAtMost(kGrowthGoal), "MB");
    return bench::allRouted(rig.server) ? 0 : 1;
}
