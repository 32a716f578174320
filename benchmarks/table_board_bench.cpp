// The live table board and the tables page's grid under load: 80 tables (on the board with 0 to 3
// orders each), as the platform answers them over the real API client, every route the page asks
// for served. It times the first build of each (the whole synchronous reaction to the controller's
// first change, laid out and painted) and its update after a poll in which one table changed, each
// beside its goal and beside the same work with 8 tables.
//
//   velmora_table_board_bench [polls]      (default 40; QT_QPA_PLATFORM defaults to offscreen)

#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/data/tables_api.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/table_orders_board.h"
#include "velmora_restaurant/tables/ui/tables_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <cstdio>
#include <tuple>

#include <qcoro/qcorotask.h>

using namespace velmora;
using namespace velmora::test;
using namespace velmora::bench;

namespace {

constexpr int kTables = 80;
constexpr int kFewTables = 8;
constexpr double kFirstBuildGoalMs = 200;
constexpr double kUpdateGoalMs = 20;

QJsonObject orderJson(int table, int index, QRandomGenerator& dice)
{
    static const char* const kStatuses[] = {"PLACED", "ACCEPTED", "READY"};
    const int number = 1000 + table * 4 + index;
    QJsonArray lines;
    for (int line = 0; line < 1 + int(dice.bounded(3)); ++line)
        lines.append(QJsonObject{{"quantity", 1 + int(dice.bounded(3))},
                                 {"name", QJsonObject{{"ar", "كسكس باللحم"}, {"fr", "Couscous à la viande"}}},
                                 {"note", line == 0 ? QJsonValue("sans piment") : QJsonValue()}});
    const bool customer = dice.bounded(2) == 0;
    QJsonObject order{{"orderId", QStringLiteral("o-%1").arg(number)},
                      {"number", number},
                      {"status", kStatuses[dice.bounded(3)]},
                      {"minutes", int(dice.bounded(12))},
                      {"origin", customer ? QJsonObject{{"kind", "CUSTOMER"}}
                                          : QJsonObject{{"kind", "STAFF"}, {"staffName", "Samir"}}},
                      {"lines", lines}};
    if (!customer)
        order.insert("placedById", "u2");
    return order;
}

QJsonObject tableJson(int table, int generation, QRandomGenerator& dice)
{
    static const char* const kStates[] = {"EMPTY", "OCCUPIED", "BILL_REQUESTED"};
    QJsonArray orders;
    const int count = int(dice.bounded(4));
    for (int index = 0; index < count; ++index)
        orders.append(orderJson(table, index + generation * 0, dice));
    return QJsonObject{{"id", QStringLiteral("t%1").arg(table)},
                       {"label", QString::number(table + 1)},
                       {"status", count > 0 ? "OCCUPIED" : kStates[dice.bounded(3)]},
                       {"waiterRequested", dice.bounded(6) == 0},
                       {"orders", orders}};
}

// One table of the tables page's grid, in one of its two sections.
QJsonObject dineTableJson(int table, int tables, int generation, QRandomGenerator& dice)
{
    static const char* const kStates[] = {"FREE", "OCCUPIED", "RESERVED"};
    const QString state = kStates[dice.bounded(3)];
    QJsonObject json{{"id", QStringLiteral("t%1").arg(table)},
                     {"label", QString::number(table + 1)},
                     {"seats", 2 + 2 * int(dice.bounded(3))},
                     {"section", table < tables / 2 ? "Salle" : "Terrasse"},
                     {"status", state},
                     {"waiterRequested", dice.bounded(6) == 0},
                     {"qrUrl", QStringLiteral("https://menu.velmora.dz/t/%1-%2").arg(table).arg(generation)}};
    if (state == u"OCCUPIED") {
        json.insert("sessionTotalMinor", 100 * int(dice.bounded(9000)));
        json.insert("sessionMinutes", int(dice.bounded(90)));
    }
    return json;
}

// Starts `clock` when `controller` tells of a new answer: connected before the view is made, so
// the view's own reaction comes after it.
template <class Controller> void startsClock(Controller& controller, QElapsedTimer& clock)
{
    QObject::connect(&controller, &Controller::changed, [&clock] { clock.start(); });
}

// Polls `controller` once, then `polls` times after `change`; each time from the controller's
// change to `view` (connected before this) rebuilt, laid out and painted. The first build and the
// updates.
template <class Controller, class Change>
std::pair<double, std::vector<double>> timePolls(Controller& controller, QElapsedTimer& clock, QWidget& view, int polls,
                                                 Change&& change)
{
    std::vector<double> times;
    QObject::connect(&controller, &Controller::changed, [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        view.grab();
        times.push_back(elapsedMs(clock));
    });
    const auto poll = [&] { bench::finish(controller.refresh()); };
    poll();
    const double first = times.back();
    times.clear();
    for (int round = 0; round < polls; ++round) {
        change(round);
        poll();
    }
    return {first, times};
}

struct Figures
{
    double boardFirst = 0;
    std::vector<double> boardUpdates;
    double gridFirst = 0;
    std::vector<double> gridUpdates;
};

// The board, then the tables page's grid, of a room of `count` tables.
Figures measure(int count, int polls)
{
    QRandomGenerator dice(22);
    QJsonArray tables;
    for (int table = 0; table < count; ++table)
        tables.append(tableJson(table, 0, dice));
    QJsonObject board{{"tables", tables}, {"notifyWaiterReady", true}, {"kitchenMode", "PRINT_ONLY"}};
    QJsonArray dineTables;
    for (int table = 0; table < count; ++table)
        dineTables.append(dineTableJson(table, count, 0, dice));

    SignedInPlatform platform;
    FakePlatform& server = platform.server;
    ApiClient& client = platform.client;
    server.on("GET", "/organizations/{org}/table-orders/board",
              [&board](const RecordedRequest&) { return FakeResponse::json(board); });
    server.on("GET", "/organizations/{org}/dine-in/tables", [&dineTables](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{{"tables", dineTables}});
    });
    server.on("GET", "/organizations/{org}/dine-in/tables/{id}/stats",
              FakeResponse::json(QJsonObject{{"ordersToday", 3}, {"signups", 1}, {"averageInvoiceMinor", 160000}}));
    server.on("GET", "/organizations/{org}/kitchen/settings",
              FakeResponse::json(QJsonObject{{"settings", QJsonObject{{"warnMinutes", 8}, {"lateMinutes", 15}}},
                                             {"numbering", QJsonObject{{"reset", "DAILY"}, {"dayStartHour", 4}}},
                                             {"kitchenMode", "PRINT_ONLY"},
                                             {"notifyWaiterReady", true}}));

    LocaleController locale(QStringLiteral("fr"));
    VmThemeContext theme(&locale, [] { return false; });
    Figures figures;
    {
        TableOrdersApi api(client);
        TableBoardController controller(api, QStringLiteral("r1"), std::chrono::hours(1));
        QElapsedTimer boardClock;
        startsClock(controller, boardClock);
        QWidget window;
        window.resize(1366, 768);
        TableOrdersBoard view(controller, &locale, {true, true}, {}, &window);
        view.resize(1366, 768);
        window.show();
        std::tie(figures.boardFirst, figures.boardUpdates) =
            timePolls(controller, boardClock, window, polls, [&](int round) {
                // One table changes: a new order, an order further on, or a call.
                const int table = int(dice.bounded(count));
                tables[table] = tableJson(table, round + 1, dice);
                board["tables"] = tables;
            });
    }

    // The tables page's grid: the same room, one table changing per poll.
    TablesApi tablesApi(client);
    TablesController grid(tablesApi, QStringLiteral("r1"), std::chrono::hours(1));
    QElapsedTimer gridClock;
    startsClock(grid, gridClock);
    KitchenSettingsApi pos(client);
    TablesPage page(grid, std::make_unique<NotifyReadyController>(pos, QStringLiteral("r1")),
                    QStringLiteral("Dar El Bahdja"), locale);
    page.resize(1366, 768);
    page.show();
    std::tie(figures.gridFirst, figures.gridUpdates) = timePolls(grid, gridClock, page, polls, [&](int round) {
        const int table = int(dice.bounded(count));
        dineTables[table] = dineTableJson(table, count, round + 1, dice);
    });
    // What the page asks for besides the grid (the counter settings, a table's figures) lands too.
    QCoreApplication::processEvents();
    if (!allRouted(server))
        qFatal("the table benchmark ran an error path");
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    offscreenTestRun();
    QApplication app(argc, argv);
    const int polls = roundsArgument(argc, argv, 40);
    loadBundledFonts();

    // The first room pays for the caches of fonts and styles: a warm-up, left out.
    measure(kFewTables, 1);
    const Figures few = measure(kFewTables, polls);
    const Figures many = measure(kTables, polls);

    std::printf("%d tables beside %d, %d polls each changing one table; times to laid out and painted\n", kTables,
                kFewTables, polls);
    const char* yardstick = "8 tables";
    bool met = printRatio("table board, first build", many.boardFirst, yardstick, few.boardFirst,
                          Goal::under(kFirstBuildGoalMs));
    met = printRatio("table board, update after a poll, median", median(many.boardUpdates), yardstick,
                     median(few.boardUpdates), Goal::under(kUpdateGoalMs)) &&
          met;
    std::printf("  worst update %.2f ms\n", worst(many.boardUpdates));
    met = printRatio("tables page grid, first build", many.gridFirst, yardstick, few.gridFirst,
                     Goal::under(kFirstBuildGoalMs)) &&
          met;
    met = printRatio("tables page grid, update after a poll, median", median(many.gridUpdates), yardstick,
                     median(few.gridUpdates), Goal::under(kUpdateGoalMs)) &&
          met;
    std::printf("  worst update %.2f ms\n", worst(many.gridUpdates));
    return met ? 0 : 1;
}
