// The live order board under load: building it with 200 live orders, rebuilding it after a poll in
// which one order changed (the whole synchronous reaction to the orders controller's change, cards
// included), and the process's resident memory with 100 orders on the board. The orders come from
// the fake platform over the real API client, as in the program.
//
//   velmora_board_bench [rebuilds]      (default 30; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/bench_timing.h"
#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tests/support/async_test.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/fake_platform.h"
#include "tests/support/memory_backend.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/quiet_alert_platform.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/board_hold.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/order_card.h"
#include "velmora_restaurant/orders/ui/orders_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

const QDateTime kNow = QDateTime::currentDateTimeUtc();
// The first build of 200 orders: what it should stay under, and what it took when each card was
// shown and laid out on its own and every card was made whether on screen or not.
constexpr double kFirstBuildGoalMs = 60;
constexpr double kFirstBuildBeforeMs = 200;

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

struct FirstBuild
{
    double buildMs;
    double paintMs;
};

// Shows the page empty as the home does, then times its first build and the paint that follows.
FirstBuild firstBuild(OrdersPage& page)
{
    page.setInputs(QStringLiteral("مطعم الأصالة"), nullptr, true, true);
    page.resize(1440, 900);
    page.show();
    QCoreApplication::processEvents();
    QElapsedTimer build;
    build.start();
    page.rebuild();
    const double buildMs = build.nsecsElapsed() / 1e6;
    QElapsedTimer paint;
    paint.start();
    page.grab();
    return {buildMs, paint.nsecsElapsed() / 1e6};
}

// The board of one restaurant over the fake platform: controller, alerts and the page.
struct Board
{
    FakePlatform server;
    std::shared_ptr<MemoryBackend> backend = std::make_shared<MemoryBackend>();
    PersistentTokenStore store{backend};
    ApiClient client{server.baseUrl(), store};
    OrdersApi api{client};
    BoardReadApis reads{client};
    MemoryPreferences prefs;
    LocaleController locale{QStringLiteral("ar")};
    QuietAlertPlatform platform;
    AlertPrefs alertPrefs{prefs};
    NewOrderTracker tracker{platform.memory()};
    OrdersController::Timing timing{std::chrono::hours(1), std::chrono::hours(1)};
    OrdersController orders{api, reads.reads(), QString(), tracker, Clock::system(), timing};
    AlertController alerts{platform.platform(), alertPrefs};
    BoardHold hold;
    QJsonArray poll;

    explicit Board(int count)
    {
        store.write(Tokens{QStringLiteral("access"), QStringLiteral("refresh")});
        server.on("GET", "/organizations/mine",
                  FakeResponse::json(QJsonArray{QJsonObject{
                      {"id", "r-1"}, {"displayName", "مطعم الأصالة"}, {"kind", "RESTAURANT"}, {"status", "ACTIVE"}}}));
        server.on("GET", "/organizations/{id}/menu", FakeResponse::json(demoMenuJson()));
        server.on("GET", "/organizations/{id}/orders",
                  [this](const RecordedRequest&) { return FakeResponse::json(poll); });
        poll = demoOrderPoll(kNow, count);
        alerts.attach(orders);
    }

    bool load()
    {
        auto first = start(orders.refresh());
        return waitFor([&] { return first->done && orders.restaurant().has_value(); });
    }

    // Changes one order the way a poll would (a few more minutes of preparation) and polls.
    bool changeOne(int round)
    {
        QJsonObject order = poll[round % poll.size()].toObject();
        order["prepMinutes"] = 10 + round;
        order["note"] = QStringLiteral("بدون بصل %1").arg(round);
        poll[round % poll.size()] = order;
        auto next = start(orders.refresh());
        return waitFor([&] { return next->done; });
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMORA_TEST_RUN", "1");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    VmFonts::load();

    // Resident memory with 100 live orders on the board.
    {
        const long before = residentKb();
        Board board(100);
        ToolkitLanguage toolkit(&board.locale);
        VmThemeContext theme(&board.locale, [] { return false; });
        if (!board.load())
            return 1;
        OrdersPage page(board.orders, board.alerts, board.locale, board.hold);
        page.setInputs(QStringLiteral("مطعم الأصالة"), nullptr, true, true);
        page.resize(1440, 900);
        page.show();
        page.rebuild();
        page.grab();
        QCoreApplication::processEvents();
        std::printf("board with 100 live orders (%lld cards): resident memory %.1f MB (%.1f MB before the board)\n",
                    static_cast<long long>(page.findChildren<OrderCard*>().size()), residentKb() / 1024.0,
                    before / 1024.0);
    }

    // Building and rebuilding with 200 live orders.
    {
        Board board(200);
        ToolkitLanguage toolkit(&board.locale);
        VmThemeContext theme(&board.locale, [] { return false; });
        if (!board.load()) {
            std::fprintf(stderr, "the orders did not load\n");
            return 1;
        }
        QElapsedTimer reaction;
        QObject::connect(&board.orders, &OrdersController::changed, [&] { reaction.start(); });
        OrdersPage page(board.orders, board.alerts, board.locale, board.hold);
        const auto [buildMs, firstPaintMs] = firstBuild(page);
        const qsizetype cards = page.findChildren<OrderCard*>().size();

        QObject::connect(&board.orders, &OrdersController::changed, &page, &OrdersPage::rebuild);
        std::vector<double> times;
        std::vector<double> longest;
        QObject::connect(&board.orders, &OrdersController::changed,
                         [&] { times.push_back(reaction.nsecsElapsed() / 1e6); });
        std::vector<double> paints;
        for (int round = 0; round < rounds; ++round) {
            times.clear();
            if (!board.changeOne(round)) {
                std::fprintf(stderr, "a poll did not finish\n");
                return 1;
            }
            if (!times.empty())
                longest.push_back(*std::max_element(times.begin(), times.end()));
            QElapsedTimer again;
            again.start();
            page.grab();
            paints.push_back(again.nsecsElapsed() / 1e6);
        }
        std::printf("board first build, %lld orders: %.0f ms (goal < %.0f ms; before %.0f ms)\n",
                    static_cast<long long>(board.poll.size()), buildMs, kFirstBuildGoalMs, kFirstBuildBeforeMs);
        std::printf("board with %lld live orders (%lld cards)\n", static_cast<long long>(board.poll.size()),
                    static_cast<long long>(cards));
        std::printf("  first build:                         %8.2f ms\n", buildMs);
        std::printf("  first layout and paint:              %8.2f ms\n", firstPaintMs);
        std::printf("  rebuild after one order changed:     %8.2f ms median, %.2f ms worst (%zu polls)\n",
                    median(longest), *std::max_element(longest.begin(), longest.end()), longest.size());
        std::printf("  layout and paint after that rebuild: %8.2f ms median\n", median(paints));
    }

    // One answer of 2,000 orders: the build, then the layout and paint that follow it.
    {
        Board board(2000);
        ToolkitLanguage toolkit(&board.locale);
        VmThemeContext theme(&board.locale, [] { return false; });
        if (!board.load()) {
            std::fprintf(stderr, "the orders did not load\n");
            return 1;
        }
        OrdersPage page(board.orders, board.alerts, board.locale, board.hold);
        const auto [buildMs, paintMs] = firstBuild(page);
        std::printf("board first build, %lld orders: %.0f ms, then %.0f ms of layout and paint (%lld cards)\n",
                    static_cast<long long>(board.poll.size()), buildMs, paintMs,
                    static_cast<long long>(page.findChildren<OrderCard*>().size()));
    }

    return 0;
}
