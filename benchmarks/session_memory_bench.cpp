// The memory of a session: the counter, the kitchen and the sales report open side by side over the
// fake platform and the real API client, each page shown and painted, through a normal session
// (39 menu items, 60 kitchen tickets, a month's report), then a session of large answers (14,000
// menu items, 22,311 tickets in an answer of 12 MB, a year's report with 20,000 top items: what a
// tester met), then normal answers again. The resident memory once the answers are a restaurant's
// size again, and the memory was given back, beside the normal session's: at most 30 MB more. Also
// the longest turn of the event loop of each large answer, under 100 ms.
//
//   velmora_session_memory_bench [percent]   (the large answers' size in percent of the tester's,
//                                             default 100; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_answers.h"
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_memory.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/fake_platform.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_preferences.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/pos_sale_flow.h"
#include "velmora_restaurant/counter/ui/pos_page.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/sales_reports_page.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/kitchen/ui/kitchen_page.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace velmora;
using namespace velmora::test;
using namespace velmora::bench;
using namespace std::chrono_literals;

namespace {

constexpr double kLeftGoalMb = 30;
constexpr double kStallGoalMs = 100;
// Each size's answers come this many times, one poll or reload after another.
constexpr int kRounds = 3;

// What the platform answers, at one size.
struct Sizes
{
    int menuItems;
    int tickets;
    int reportDays;
    int topItems;
};

constexpr Sizes kNormal{39, 60, 30, 20};

Sizes largeSizes(int percent)
{
    const auto part = [percent](int whole) { return std::max(1, whole * percent / 100); };
    return {part(14000), part(22311), 366, part(20000)};
}

// The three pages over their controllers, answered by one fake platform.
class Session
{
public:
    Session(SignedInPlatform& platform, LocaleController& locale)
        : m_server{platform.server}, m_locale{locale}, m_posApi{platform.client},
          m_queue{m_folder.filePath(QStringLiteral("queue.json")), m_clock},
          m_counter{m_posApi, QStringLiteral("r-1"), m_queue, m_clock, {1h, 1h}}, m_sale{m_counter, nullptr, &m_prefs},
          m_kitchenApi{platform.client}, m_kitchen{m_kitchenApi, QStringLiteral("r-1"), m_clock, 1h},
          m_reportsApi{platform.client}, m_reports{m_reportsApi, QStringLiteral("r-1"), m_reportsClock}
    {
        m_server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::json(QJsonArray{}));
        m_server.on("GET", "/organizations/{org}/pos/shifts/current", FakeResponse::json(QJsonObject{}));
        m_server.on("GET", "/organizations/{org}/kitchen/settings", FakeResponse::json(QJsonObject{}));
        m_server.on("GET", "/organizations/{org}/pos/holds", FakeResponse::json(QJsonArray{}));
        m_server.on(
            "GET", "/organizations/{org}/kitchen/load",
            FakeResponse::json(QJsonObject{{"pendingMeals", 18}, {"suggestedPrepMinutes", 25}, {"busy", false}}));
        // Written before each poll, not while it is timed: the fake platform shares the window's thread.
        m_server.on("GET", "/organizations/{id}/kitchen/tickets",
                    [this](const RecordedRequest&) { return FakeResponse::raw(200, m_tickets, "application/json"); });
        servePictures(m_server);
        ItemTypePhoto::setApiBase(m_server.baseUrl());
    }

    // Loads every page's answers at `sizes`, `kRounds` times, with the pages shown; gives the longest
    // turn of the event loop, or -1 when an answer did not come.
    double run(const Sizes& sizes)
    {
        m_server.on("GET", "/organizations/{org}/pos/menu", FakeResponse::json(counterMenuJson(sizes.menuItems)));
        m_server.on("GET", "/organizations/{org}/reports/sales",
                    FakeResponse::json(salesReportJson(sizes.reportDays, sizes.topItems)));
        double longest = 0;
        for (int round = 0; round < kRounds; ++round) {
            auto starting = start(m_counter.start());
            longest = std::max(longest, longestTurnUntil([&] { return starting->done; }));
            m_tickets = ticketsAnswer(sizes.tickets, round);
            auto polling = start(m_kitchen.refresh());
            longest = std::max(longest, longestTurnUntil([&] { return polling->done; }));
            auto loading = start(m_reports.load());
            longest = std::max(longest, longestTurnUntil([&] { return loading->done; }));
            if (!m_pages)
                m_pages.emplace(*this);
            longest = std::max(longest, timeMs([&] {
                                   QCoreApplication::sendPostedEvents();
                                   m_pages->paint();
                               }));
            if (m_counter.menu().size() != sizes.menuItems || m_kitchen.tickets().size() != sizes.tickets ||
                !m_reports.report() || m_reports.report()->topItems.size() != sizes.topItems)
                return -1;
        }
        return longest;
    }

    bool allRouted() const { return bench::allRouted(m_server); }

private:
    struct Pages
    {
        explicit Pages(Session& session)
            : counter{session.counterInputs(), &session.m_locale}, kitchen{session.m_kitchen, nullptr, session.m_prefs,
                                                                           session.m_locale,  true,    true},
              reports{session.m_reports, QStringLiteral("Dar El Bahdja"), &session.m_locale, session.m_reportsClock}
        {
            for (QWidget* page :
                 {static_cast<QWidget*>(&counter), static_cast<QWidget*>(&kitchen), static_cast<QWidget*>(&reports)}) {
                page->resize(1366, 768);
                page->show();
            }
        }
        void paint()
        {
            paintNow(counter);
            paintNow(kitchen);
            paintNow(reports);
        }

        PosPage counter;
        KitchenPage kitchen;
        SalesReportsPage reports;
    };

    PosPage::Inputs counterInputs()
    {
        PosPage::Inputs inputs;
        inputs.controller = &m_counter;
        inputs.sale = &m_sale;
        inputs.printPrefs = &m_prefs;
        inputs.canTakePayment = true;
        return inputs;
    }

    static QByteArray ticketsAnswer(int count, int version)
    {
        QJsonArray tickets;
        for (int i = 0; i < count; ++i)
            tickets.append(kitchenTicketJson(i, i == version ? version : 0, 60 * version));
        return QJsonDocument(QJsonObject{{"settings", QJsonObject{{"kitchenMode", "KDS"}}}, {"tickets", tickets}})
            .toJson(QJsonDocument::Compact);
    }

    FakePlatform& m_server;
    LocaleController& m_locale;
    QTemporaryDir m_folder;
    ManualClock m_clock;
    ManualClock m_reportsClock{QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC)};
    MemoryPreferences m_preferences;
    PosPrintPrefs m_prefs{&m_preferences};
    PosApi m_posApi;
    PosQueueFileStore m_queue;
    PosController m_counter;
    PosSaleFlow m_sale;
    KitchenApi m_kitchenApi;
    KitchenController m_kitchen;
    ReportsApi m_reportsApi;
    ReportsController m_reports;
    QByteArray m_tickets;
    std::optional<Pages> m_pages;
};

} // namespace

int main(int argc, char** argv)
{
    offscreenTestRun();
    QApplication app(argc, argv);
    const int percent = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 100) : 100;
    loadBundledFonts();
    bench::ScreenSetting setting;
    SignedInPlatform platform;
    Session session{platform, setting.locale};
    const Sizes large = largeSizes(percent);

    // The normal session, settled: what it freed is given back too, as it would be by then.
    const double normalMs = session.run(kNormal);
    if (normalMs < 0 || session.run(kNormal) < 0 || turnsUntilGivenBack() < 0) {
        std::fprintf(stderr, "the normal session did not load\n");
        return 1;
    }
    drainPostedEvents();
    const double normalMb = ownMemoryMb();
    const double normalHeapMb = heapInUseMb();

    const double largeMs = session.run(large);
    if (largeMs < 0) {
        std::fprintf(stderr, "the large answers did not load\n");
        return 1;
    }
    const double largeMb = ownMemoryMb();
    const double backMs = session.run(kNormal);
    if (backMs < 0) {
        std::fprintf(stderr, "the normal answers did not come back\n");
        return 1;
    }
    const double backMb = ownMemoryMb();
    const double givingBackMs = turnsUntilGivenBack();
    if (givingBackMs < 0) {
        std::fprintf(stderr, "the memory was not given back\n");
        return 1;
    }
    drainPostedEvents();
    const double givenBackMb = ownMemoryMb();

    std::printf("a session of the counter (%d items), the kitchen (%d tickets) and the sales report (%d top items), "
                "%d answers of each, beside the same with %d, %d and %d\n",
                large.menuItems, large.tickets, large.topItems, kRounds, kNormal.menuItems, kNormal.tickets,
                kNormal.topItems);
    bool met = true;
    const char* normal = "the normal session";
    met &= printRatio("  longest turn of the event loop over the large answers", largeMs, normal, normalMs,
                      Goal::under(kStallGoalMs));
    met &= printRatio("  longest turn as the normal answers came back", backMs, normal, normalMs,
                      Goal::under(kStallGoalMs));
    met &= printRatio("  longest turn while the memory was given back", givingBackMs, normal, normalMs,
                      Goal::under(kStallGoalMs));
    met &= printRatio("  resident memory with the large answers", largeMb, normal, normalMb, Goal::none(), "MB");
    met &= printRatio("  resident memory with normal answers again, before giving back", backMb, normal, normalMb,
                      Goal::none(), "MB");
    met &= printRatio("  resident memory with normal answers again, given back, more than the normal session's",
                      givenBackMb - normalMb, normal, normalMb, Goal::under(kLeftGoalMb), "MB");
    std::printf("  heap in use: %.1f MB in the normal session, %.1f MB after\n", normalHeapMb, heapInUseMb());
    return met && session.allRouted() ? 0 : 1;
}
