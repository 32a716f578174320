// The kitchen display under load: 60 open tickets of one to three lines from the fake platform over
// the real API client. Times the first build of the display, a poll's reaction (the answer decoded, stored
// and the page brought up to date in place, laid out and painted; one ticket changed, every wait
// moved on as the platform counts it), the longest turn of the event loop until every card of that
// poll is made, and the repaint that moves the waits on between polls, each beside its goal and
// beside the yardstick of making and painting every card again.
//
// The reaction to one changed ticket is timed again with 370 tickets, a busy evening's kitchen, beside
// the reaction with 60: it should cost what changed, not what the kitchen holds.
//
// Then the long answer: 22,311 tickets (or as many as the second argument says) in an answer of
// about 12 MB, polled a few times, each poll's longest turn of the event loop under 100 ms, and the
// memory they leave once the usual answer is back and the memory was given back.
//
//   velmora_kitchen_bench [rounds] [tickets]   (default 30 and 22311; QT_QPA_PLATFORM defaults to offscreen)
//   velmora_kitchen_bench 1 371                 the smallest form, a few seconds
#include "benchmarks/support/bench_answers.h"
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_memory.h"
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

// A day's usual kitchen, and the longest a tester met: 22,311 tickets in an answer of 12 MB.
constexpr int kTickets = 60;
// A busy evening's kitchen, where the reaction to one changed ticket is timed again.
constexpr int kBusyTickets = 370;
constexpr double kBusyGrowthGoal = 1.3;
constexpr int kManyTickets = 22311;
// The polls timed on the long answer.
constexpr int kLongPolls = 5;
constexpr double kStallGoalMs = 100;
// Memory left once the usual answer is back, beside the kitchen before the long answer.
constexpr double kLeftGoalMb = 30;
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

} // namespace

int main(int argc, char** argv)
{
    offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = roundsArgument(argc, argv, 30);
    const int ticketCount = kTickets;
    const int manyTickets = argc > 2 ? std::max(kBusyTickets + 1, std::atoi(argv[2])) : kManyTickets;
    loadBundledFonts();

    SignedInPlatform platform;
    FakePlatform& server = platform.server;
    ApiClient& client = platform.client;
    int version = 0;
    // Each poll changes one ticket, the next in turn; the others keep what they had.
    std::vector<int> versions(size_t(manyTickets), 0);
    qint64 waited = 0;
    int answered = ticketCount;
    const auto answer = [&versions, &waited, &answered] {
        QJsonArray tickets;
        for (int i = 0; i < answered; ++i)
            tickets.append(kitchenTicketJson(i, versions[size_t(i)], waited));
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
    // The next poll's answer, one ticket changed.
    const auto nextAnswer = [&] {
        ++version;
        versions[size_t(version % answered)] = version;
        body = QJsonDocument(answer()).toJson(QJsonDocument::Compact);
    };
    // A poll, until the page shows it: the longest turn of the event loop (the fake platform answers
    // on the same thread, so its sending of the answer counts too), or -1 when it did not come.
    const auto pollStall = [&] {
        auto polling = start(kitchen.refresh());
        return longestTurnUntil([&] { return polling->done && !page->rebuildPending(); });
    };
    // The rounds of one size: each poll changes one ticket; the page's reaction is timed as the
    // controller tells of it.
    const auto pollRounds = [&](std::vector<double>& decodes, std::vector<double>& updates, std::vector<double>& stalls,
                                std::vector<double>& completions, std::vector<double>& repaints) {
        for (int round = 0; round < rounds; ++round) {
            nextAnswer();
            decodes.push_back(timeMs([&body] {
                const KitchenTickets decoded = KitchenTickets::fromJson(QJsonDocument::fromJson(body).object());
                Q_UNUSED(decoded);
            }));
            updateMs = 0;
            QElapsedTimer taken;
            taken.start();
            const double stall = pollStall();
            if (stall < 0)
                return false;
            completions.push_back(elapsedMs(taken));
            stalls.push_back(stall);
            updates.push_back(updateMs);

            // The repaint between polls: a minute on, every wait and urgency colour moved on and
            // the page painted.
            clock.advance(kRoundSeconds);
            waited += kRoundSeconds;
            repaints.push_back(timeMs([&page] {
                page->repaintWaits();
                page->grab();
            }));
        }
        return true;
    };
    // The kitchen answers with `count` tickets from the next poll on, which is taken in.
    const auto answerWith = [&](int count) {
        answered = count;
        nextAnswer();
        return pollStall() >= 0;
    };
    // The same at a busy evening's kitchen: the reaction to one changed ticket should cost what
    // changed, about what it costs with the usual.
    std::vector<double> busyDecodes, busyUpdates, busyStalls, busyCompletions, busyRepaints;
    if (!pollRounds(decodes, updates, stalls, completions, repaints) || !answerWith(kBusyTickets) ||
        !pollRounds(busyDecodes, busyUpdates, busyStalls, busyCompletions, busyRepaints) || !answerWith(ticketCount)) {
        std::fprintf(stderr, "a poll did not come back\n");
        return 1;
    }

    // The yardstick: the same page with every card made again and painted (what a theme switch does).
    const double remakeMs = timeMs([&] {
        setting.theme.forceBrightness(VmBrightness::dark);
        QCoreApplication::sendPostedEvents();
        page->grab();
    });

    // The long answer: a few polls of many tickets, then the usual answer back, and the memory the
    // many leave once it was given back, beside the kitchen before them.
    if (turnsUntilGivenBack() < 0) {
        std::fprintf(stderr, "the memory was not given back\n");
        return 1;
    }
    const double usualMb = ownMemoryMb();
    answered = manyTickets;
    std::vector<double> longStalls;
    for (int poll = 0; poll < kLongPolls; ++poll) {
        nextAnswer();
        longStalls.push_back(pollStall());
    }
    const double longAnswerMb = double(body.size()) / (1024 * 1024);
    const double manyMb = ownMemoryMb();
    const qsizetype heldMany = kitchen.tickets().size();
    answered = ticketCount;
    nextAnswer();
    const double backStall = pollStall();
    const double backMb = ownMemoryMb();
    const double givingBackMs = turnsUntilGivenBack();
    const double givenBackMb = ownMemoryMb();
    if (worst(longStalls) < 0 || backStall < 0 || givingBackMs < 0 || heldMany != manyTickets) {
        std::fprintf(stderr, "a poll of many tickets did not come back\n");
        return 1;
    }

    std::printf("kitchen display with %d tickets of 1 to 3 lines (%d cards), %d polls; the yardstick is every card "
                "made again and painted\n",
                ticketCount, cards, rounds);
    const char* yardstick = "every card made again";
    bool met = true;
    met &= printRatio("first build", buildMs, yardstick, remakeMs, Goal::under(kFirstBuildGoalMs));
    met &= printRatio("poll reaction, one ticket changed, median", median(decodes) + median(updates), yardstick,
                      remakeMs, Goal::under(kReactionGoalMs));
    std::printf("  decode %.2f ms + page update and paint %.2f ms; worst update %.2f ms\n", median(decodes),
                median(updates), worst(updates));
    // The decode reads the whole answer (the platform sends every open ticket at each poll), on the
    // client's reading thread once the answer is long; what the window does is the page's update.
    met &= printRatio("  page update, one ticket changed, with 370 tickets", median(busyUpdates), "with 60",
                      median(updates), Goal::ratioAtMost(kBusyGrowthGoal));
    std::printf("  with 370 tickets: decode %.2f ms (read on the reading thread), page update and paint %.2f ms, "
                "worst %.2f ms; longest turn of the event loop %.1f ms median\n",
                median(busyDecodes), median(busyUpdates), worst(busyUpdates), median(busyStalls));
    std::printf("a poll taken until every card is made: %.1f ms median; longest turn of the event loop %.1f ms median, "
                "%.1f ms 99th percentile\n",
                median(completions), median(stalls), percentile(stalls, 0.99));
    met &=
        printRatio("repaint of the waits, median", median(repaints), yardstick, remakeMs, Goal::under(kRepaintGoalMs));
    std::printf("  worst repaint %.2f ms\n", worst(repaints));
    std::printf("kitchen polled with %d tickets in an answer of %.1f MB, %d polls, then %d again\n", manyTickets,
                longAnswerMb, kLongPolls, ticketCount);
    const char* usual = "a poll of the usual";
    met &= printRatio("  longest turn of a poll, median", median(longStalls), usual, median(stalls),
                      Goal::under(kStallGoalMs));
    met &= printRatio("  longest turn of a poll, worst", worst(longStalls), usual, median(stalls),
                      Goal::under(kStallGoalMs));
    met &= printRatio("  longest turn of the poll back to the usual", backStall, usual, median(stalls),
                      Goal::under(kStallGoalMs));
    met &= printRatio("  longest turn while the memory was given back", givingBackMs, usual, median(stalls),
                      Goal::under(kStallGoalMs));
    met &= printRatio("  resident memory with the many", manyMb, "before them", usualMb, Goal::none(), "MB");
    met &= printRatio("  memory left once the usual is back, before giving back", backMb - usualMb, "before them",
                      usualMb, Goal::none(), "MB");
    met &= printRatio("  memory left once the usual is back and it was given back", givenBackMb - usualMb,
                      "before them", usualMb, Goal::under(kLeftGoalMb), "MB");
    std::printf("  heap in use once given back: %.1f MB\n", heapInUseMb());
    return met && allRouted(server) ? 0 : 1;
}
