// Poll benchmark (not a test): one order poll of 100 orders as the home makes it, through
// OrdersController::refresh over the real API client and the fake platform: the answer fetched,
// fingerprinted, read and taken in (board, new-order tracker, order events). A changed answer is read;
// an unchanged one is told by its fingerprint and only examined for events that time alone raises.
// The yardstick is the bare round trip of the same answer through the same client, so the ratios
// show what the poll adds to the network: next to nothing for an unchanged answer. What a changed
// answer adds is set beside what no poll of it can skip, the answer's JSON parsed, its 100 orders
// read into records and the parsed answer let go, as every reading ends (a fixed 2 ms was less than
// that alone on these machines): at most half as much again, for the fingerprint, the tracker and
// the events. The polls are waited for asleep, as the window waits: a loop spinning beside the
// client's reading thread would time the machine's scheduling. The longest turn of the event loop
// in a changed poll, what the window could not answer meanwhile, is timed on polls of their own.
//
//   velmora_poll_bench [rounds]      (default 300; 1 is the smallest form, about a second)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_orders.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <cstdio>
#include <vector>

using namespace velmora;
using namespace velmora::bench;

namespace {

// What a changed poll may add to the bare round trip, against the answer parsed and read.
constexpr double kChangedExtraGoalRatio = 1.5;
constexpr double kUnchangedGoalRatio = 1.5;
// The longest the window may not answer while a changed poll is taken in.
constexpr double kStallGoalMs = 50;

// One poll through the controller, to its end.
void pollOnce(OrdersController& orders)
{
    auto polling = test::start(orders.refresh());
    if (!waitFor([&polling] { return polling->done; }, 30000, untilAnEvent))
        qFatal("a poll did not end");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = roundsArgument(argc, argv, 300);
    OrdersRig rig(100, QDateTime::currentDateTimeUtc());
    if (!rig.load() || rig.orders.active().isEmpty()) {
        std::fprintf(stderr, "the orders did not load\n");
        return 1;
    }
    int notified = 0;
    QObject::connect(&rig.orders, &OrdersController::changed, [&notified] { ++notified; });

    // The bare round trip: the same request and answer, neither fingerprinted nor read.
    const QString path = QStringLiteral("/organizations/r-1/orders");
    const auto roundTrip = [&rig, &path] {
        auto fetching =
            test::start(rig.platform.client.getBytes(path, {{QStringLiteral("limit"), QStringLiteral("100")}}));
        if (!waitFor([&fetching] { return fetching->done && fetching->value; }, 30000, untilAnEvent))
            qFatal("a round trip did not end");
    };
    std::vector<double> bare, changed, unchanged, parsed, read, stalls;
    int unchangedNotified = 0;
    for (int round = 0; round < rounds; ++round) {
        // Alternating, so a slow moment of the machine hits all three.
        bare.push_back(timeMs(roundTrip));
        rig.changeOne(round);
        const int before = notified;
        changed.push_back(timeMs([&rig] { pollOnce(rig.orders); }));
        if (notified == before) {
            std::fprintf(stderr, "a changed answer changed nothing\n");
            return 1;
        }
        unchanged.push_back(timeMs([&rig] { pollOnce(rig.orders); }));
        unchangedNotified += notified - before - 1;
        // Another changed poll, the window's turns timed one by one (the loop spins for it).
        rig.changeOne(rounds + round);
        auto polling = test::start(rig.orders.refresh());
        stalls.push_back(longestTurnUntil([&polling] { return polling->done; }));
        if (stalls.back() < 0)
            qFatal("a poll did not end");
        // The answer the last changed poll read, as the platform sent it.
        const QByteArray answer = QJsonDocument(rig.poll).toJson(QJsonDocument::Compact);
        QJsonDocument document;
        parsed.push_back(timeMs([&answer, &document] { document = QJsonDocument::fromJson(answer); }));
        // Read into the orders kept, and the parsed answer let go, as any reading of it ends.
        QList<Order> orders;
        read.push_back(timeMs([&document, &orders] {
            for (const QJsonValue& order : document.array())
                orders.append(Order::fromJson(order.toObject()));
            document = QJsonDocument();
        }));
    }

    std::printf("poll of 100 orders (%lld bytes) through the orders controller, medians of %d rounds\n",
                static_cast<long long>(QJsonDocument(rig.poll).toJson(QJsonDocument::Compact).size()), rounds);
    const double roundTripMs = median(bare);
    bool met = true;
    met &= printRatio("poll, one order changed", median(changed), "bare round trip", roundTripMs, Goal::none());
    const double unskippable = median(parsed) + median(read);
    met &= printRatio("  what it adds to the round trip", median(changed) - roundTripMs, "the answer parsed and read",
                      unskippable, Goal::ratioAtMost(kChangedExtraGoalRatio));
    met &= printRatio("poll, unchanged answer", median(unchanged), "bare round trip", roundTripMs,
                      Goal::ratioAtMost(kUnchangedGoalRatio));
    std::printf("  the answer parsed %.2f ms, its orders read and the parsed answer let go %.2f ms (medians)\n",
                median(parsed), median(read));
    std::printf("  unchanged polls that told the board of a change: %d (goal: none); slowest changed poll %.2f ms\n",
                unchangedNotified, worst(changed));
    // The fake platform shares the window's thread: its writing of the answer is in these turns too.
    met &= printRatio("longest turn of the event loop in a changed poll, worst", worst(stalls), "median",
                      median(stalls), Goal::under(kStallGoalMs));
    return met && unchangedNotified == 0 ? 0 : 1;
}
