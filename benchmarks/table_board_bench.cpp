// The live table board under load: 80 tables with 0 to 3 orders each, as the platform answers the
// board over the real API client. It times the first build of the board (the whole synchronous
// reaction to the controller's first change, the layout included) and its update after a poll in
// which one table changed, each beside its goal.
//
//   velmora_table_board_bench [polls]      (default 40; QT_QPA_PLATFORM defaults to offscreen)

#include "benchmarks/bench_timing.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/ui/table_orders_board.h"
#include "tests/support/memory_backend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTextStream>

#include <qcoro/qcorotask.h>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

constexpr int kTables = 80;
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int polls = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 40;

    QRandomGenerator dice(22);
    QJsonArray tables;
    for (int table = 0; table < kTables; ++table)
        tables.append(tableJson(table, 0, dice));
    QJsonObject board{{"tables", tables}, {"notifyWaiterReady", true}, {"kitchenMode", "PRINT_ONLY"}};

    FakePlatform server;
    server.on("GET", "/organizations/{org}/table-orders/board",
              [&board](const RecordedRequest&) { return FakeResponse::json(board); });
    auto backend = std::make_shared<MemoryBackend>();
    PersistentTokenStore store(backend);
    store.write(Tokens{QStringLiteral("a"), QStringLiteral("r")});
    ApiClient client(server.baseUrl(), store);
    PosApi api(client);

    LocaleController locale(QStringLiteral("fr"));
    VmThemeContext theme(&locale, [] { return false; });
    TableBoardController controller(api, QStringLiteral("r1"), std::chrono::hours(1));
    // The clock starts when the controller tells of the new board and stops once the board (the
    // slot connected after it) has drawn and laid itself out.
    QElapsedTimer clock;
    QObject::connect(&controller, &TableBoardController::changed, [&clock] { clock.start(); });
    QWidget window;
    window.resize(1366, 768);
    TableOrdersBoard view(controller, &locale, {true, true}, {}, &window);
    view.resize(1366, 768);
    window.show();
    std::vector<double> times;
    QObject::connect(&controller, &TableBoardController::changed, [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        times.push_back(clock.nsecsElapsed() / 1e6);
    });

    const auto poll = [&] {
        bool done = false;
        auto run = [](TableBoardController* c, bool* flag) -> QCoro::Task<> {
            co_await c->refresh();
            *flag = true;
        };
        run(&controller, &done);
        if (!waitFor([&] { return done; }))
            qFatal("a poll did not end");
    };

    poll();
    const double first = times.back();
    times.clear();
    for (int round = 0; round < polls; ++round) {
        // One table changes: a new order, an order further on, or a call.
        const int table = int(dice.bounded(kTables));
        tables[table] = tableJson(table, round + 1, dice);
        board["tables"] = tables;
        poll();
    }
    QTextStream out(stdout);
    out << "table board, " << kTables << " tables: first build " << QString::number(first, 'f', 1) << " ms (goal "
        << kFirstBuildGoalMs << " ms); update after a poll that changed one table, median "
        << QString::number(median(times), 'f', 2) << " ms, worst "
        << QString::number(*std::max_element(times.begin(), times.end()), 'f', 2) << " ms over " << times.size()
        << " polls (goal " << kUpdateGoalMs << " ms)" << Qt::endl;
    return first <= kFirstBuildGoalMs && median(times) <= kUpdateGoalMs ? 0 : 1;
}
