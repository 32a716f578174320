// The kitchen display under load: 60 open tickets of 4 lines from the fake platform over the real
// API client. Times the first build of the display, a poll's reaction (the answer decoded, stored
// and the page brought up to date in place, laid out and painted; one ticket changed, every wait
// moved on as the platform counts it), the longest turn of the event loop until every card of that
// poll is made, and the repaint that moves the waits on between polls, each beside its goal and
// beside the yardstick of making and painting every card again.
//
//   velmora_kitchen_bench [rounds] [tickets]   (default 30 and 60; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "tests/support/memory_preferences.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/domain/kitchen_tickets.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/kitchen/ui/kitchen_page.h"
#include "velmora_restaurant/kitchen/ui/ticket_card.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using namespace velmora::bench;

namespace {

constexpr int kDefaultTickets = 60;
constexpr int kLines = 4;
// The time between two polls of the benchmark: the clock moves on by it, and the platform counts
// every wait as far.
constexpr int kRoundSeconds = 60;
constexpr double kFirstBuildGoalMs = 150;
constexpr double kReactionGoalMs = 16;
constexpr double kRepaintGoalMs = 8;

// A clock the benchmark moves, so each repaint has new minutes to show.
class StepClock final : public Clock
{
public:
    QDateTime now() const override { return m_now; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now = QDateTime::currentDateTimeUtc();
};

// Runs the event loop a pass at a time until `done`; gives the longest pass in milliseconds (the
// longest the display could not answer the cook; the fake platform answers on the same thread, so
// its own passes, sending an answer written beforehand, count too), or -1 when 60 s passed first.
double longestTurnUntil(const std::function<bool()>& done)
{
    QElapsedTimer limit;
    limit.start();
    double longest = 0;
    while (!done()) {
        if (limit.elapsed() > 60000)
            return -1;
        longest = std::max(longest, timeMs([] { QCoreApplication::processEvents(QEventLoop::AllEvents); }));
    }
    return longest;
}

QJsonObject ticketJson(int i, int version, qint64 waited)
{
    const char* stations[] = {"HOT", "HOT", "COLD", "DRINKS"};
    QJsonArray lines;
    for (int l = 0; l < kLines; ++l) {
        const bool started = (i + version) % 3 == 0 && l == 0;
        lines.append(QJsonObject{{"id", i * 10 + l},
                                 {"name", QJsonObject{{"ar", QStringLiteral("طبق %1").arg(l + i % 7)},
                                                      {"fr", QStringLiteral("Plat %1").arg(l + i % 7)}}},
                                 {"quantity", 1 + (i + l) % 3},
                                 {"station", stations[l]},
                                 {"status", started ? "PREPARING" : "NEW"},
                                 {"sizeName", l % 2 ? QJsonValue("Grand") : QJsonValue()},
                                 {"optionNames", l == 1 ? QJsonArray{"Fromage", "Olives"} : QJsonArray{}},
                                 // A ticket changed by a poll says so in its note: its card must change.
                                 {"note", l == 2 && (i % 5 == 0 || version > 0)
                                              ? QJsonValue(QStringLiteral("Sans piment %1").arg(version))
                                              : QJsonValue()}});
    }
    const bool preparing = (i + version) % 3 == 0;
    return QJsonObject{{"orderId", QStringLiteral("o%1").arg(i)},
                       {"number", 100 + i},
                       {"channel", i % 2 ? "ONLINE" : "IN_STORE"},
                       {"type", i % 3 == 0   ? "TABLE"
                                : i % 3 == 1 ? "DELIVERY"
                                             : "PICKUP"},
                       {"tableLabel", QString::number(i % 12 + 1)},
                       {"origin", QJsonObject{{"kind", "STAFF"}, {"staffName", "Nadia"}}},
                       {"customerName", "Samir"},
                       {"column", preparing ? "PREPARING" : "NEW"},
                       {"waitSeconds", 60 * (i % 20) + waited},
                       {"rush", i % 9 == 0},
                       {"lines", lines}};
}

} // namespace

int main(int argc, char** argv)
{
    offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = roundsArgument(argc, argv, 30);
    const int ticketCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultTickets;
    loadBundledFonts();

    SignedInPlatform platform;
    FakePlatform& server = platform.server;
    ApiClient& client = platform.client;
    int version = 0;
    // Each poll changes one ticket, the next in turn; the others keep what they had.
    std::vector<int> versions(size_t(ticketCount), 0);
    qint64 waited = 0;
    const auto answer = [&versions, &waited, ticketCount] {
        QJsonArray tickets;
        for (int i = 0; i < ticketCount; ++i)
            tickets.append(ticketJson(i, versions[size_t(i)], waited));
        return QJsonObject{{"settings", QJsonObject{{"kitchenMode", "KDS"}}}, {"tickets", tickets}};
    };
    // The answer of the round is written before its poll is timed: the fake platform shares the
    // window's thread, and its writing of a long answer is no part of the display's stall.
    QByteArray body = QJsonDocument(answer()).toJson(QJsonDocument::Compact);
    server.on("GET", "/organizations/{id}/kitchen/tickets",
              [&body](const RecordedRequest&) { return FakeResponse::raw(200, body, "application/json"); });
    server.on("GET", "/organizations/{id}/kitchen/load",
              FakeResponse::json(QJsonObject{{"pendingMeals", 180}, {"suggestedPrepMinutes", 35}, {"busy", true}}));

    bench::ScreenSetting setting;
    LocaleController& locale = setting.locale;
    MemoryPreferences preferences;
    PosPrintPrefs prefs{&preferences};
    KitchenApi api{client};
    StepClock clock;
    KitchenController kitchen{api, QStringLiteral("r-1"), clock, std::chrono::hours(1)};
    auto first = start(kitchen.refresh());
    if (!waitFor([&] { return first->done; }) || kitchen.tickets().size() != ticketCount) {
        std::fprintf(stderr, "the tickets did not load\n");
        return 1;
    }

    // The first build: the page made over the loaded controller, shown, laid out and painted.
    std::optional<KitchenPage> page;
    const double buildMs = timeMs([&] {
        page.emplace(kitchen, nullptr, prefs, locale, true, true);
        page->resize(1366, 768);
        paintNow(*page);
    });
    const int cards = int(page->findChildren<TicketCard*>().size());

    // A poll's reaction: decoding the answer, then from the controller's change to the page
    // brought up to date, laid out and painted (one ticket changed between polls).
    double updateMs = 0;
    // The page's own redraw waits for the next turn of the event loop; here it runs, and is timed,
    // right as the controller tells of the poll (the queued one then finds nothing to do).
    QObject::connect(&kitchen, &KitchenController::changed, [&] {
        updateMs = timeMs([&page] {
            page->rebuild();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            page->grab();
        });
    });
    std::vector<double> decodes;
    std::vector<double> updates;
    std::vector<double> repaints;
    std::vector<double> stalls;
    std::vector<double> completions;
    // The columns make the cards in view with the page's redraw: none is left for later turns.
    const auto complete = [&] { return !page->rebuildPending(); };
    if (longestTurnUntil(complete) < 0) {
        std::fprintf(stderr, "the first cards were not all made\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        ++version;
        versions[size_t(version % ticketCount)] = version;
        body = QJsonDocument(answer()).toJson(QJsonDocument::Compact);
        decodes.push_back(timeMs([&body] {
            const KitchenTickets decoded = KitchenTickets::fromJson(QJsonDocument::fromJson(body).object());
            Q_UNUSED(decoded);
        }));
        updateMs = 0;
        QElapsedTimer taken;
        taken.start();
        auto polling = start(kitchen.refresh());
        const double stall = longestTurnUntil([&] { return polling->done && !page->rebuildPending() && complete(); });
        if (stall < 0) {
            std::fprintf(stderr, "a poll did not come back\n");
            return 1;
        }
        completions.push_back(elapsedMs(taken));
        stalls.push_back(stall);
        updates.push_back(updateMs);

        // The repaint between polls: a minute on, every wait and urgency colour moved on and the
        // page painted.
        clock.advance(kRoundSeconds);
        waited += kRoundSeconds;
        repaints.push_back(timeMs([&page] {
            page->repaintWaits();
            page->grab();
        }));
    }

    // The yardstick: the same page with every card made again and painted (what a theme switch does).
    const double remakeMs = timeMs([&] {
        setting.theme.forceBrightness(VmBrightness::dark);
        QCoreApplication::sendPostedEvents();
        page->grab();
    });

    std::printf("kitchen display with %d tickets of %d lines (%d cards), %d polls; the yardstick is every card "
                "made again and painted\n",
                ticketCount, kLines, cards, rounds);
    const char* yardstick = "every card made again";
    printRatio("first build", buildMs, yardstick, remakeMs, Goal::under(kFirstBuildGoalMs));
    printRatio("poll reaction, one ticket changed, median", median(decodes) + median(updates), yardstick, remakeMs,
               Goal::under(kReactionGoalMs));
    std::printf("  decode %.2f ms + page update and paint %.2f ms; worst update %.2f ms\n", median(decodes),
                median(updates), worst(updates));
    std::printf("a poll taken until every card is made: %.1f ms median; longest turn of the event loop %.1f ms median, "
                "%.1f ms 99th percentile\n",
                median(completions), median(stalls), percentile(stalls, 0.99));
    printRatio("repaint of the waits, median", median(repaints), yardstick, remakeMs, Goal::under(kRepaintGoalMs));
    std::printf("  worst repaint %.2f ms\n", worst(repaints));
    if (!allRouted(server))
        return 1;
    return 0;
}
