// The counter page under load: a search typed into a menu of 300 items, each keystroke timed from
// the key to the tile grid redrawn; and a line added to a cart of 40 lines, timed from the tap to
// the cart panel redrawn. The menu and the tiles' pictures come from the fake platform over the real
// API client, as in the program, and the page is driven as a cashier drives it; the menus are kept
// for a start offline, as the program keeps them. The yardstick of each is its own median: the worst
// key should take at most twice as long. Then the polls that bring the open counter its 300 items
// changed, each the longest turn of the event loop until the menu is shown and kept, beside the same
// polls of 39 items. Then long menus (2,000 and 14,000 items, or as many as the second argument
// says) beside the usual 39 items: the counter opened on it (from making the page to its first
// paint), under 100 ms; the long menu coming to the open counter and the short menu coming back,
// each the longest turn of the event loop, beside a changed short menu coming the same way; and the
// memory the long menu leaves once the short one is back and the memory was given back, under
// 20 MB.
//
//   velmora_pos_page_bench [rounds] [items]      (default 30, and 2000 then 14000; QT_QPA_PLATFORM
//                                                 defaults to offscreen)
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
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/kept_answers.h"
#include "velmora_foundation/core/platform/freed_memory.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/pos_sale_flow.h"
#include "velmora_restaurant/counter/ui/pos_cart_panel.h"
#include "velmora_restaurant/counter/ui/pos_menu_area.h"
#include "velmora_restaurant/counter/ui/pos_page.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;
using namespace velmora::bench;

namespace {

constexpr double kGoalMs = 16;
constexpr double kWorstGoalRatio = 2;
constexpr int kItems = 300;
constexpr int kCartLines = 40;
constexpr int kShortMenu = 39;
constexpr int kLongMenu = 2000;
// The longest menu a tester met.
constexpr int kLongestMenu = 14000;
constexpr double kStallGoalMs = 100;
// A long menu's coming and going, beside a changed short menu's coming, measured the same way: a
// menu hundreds of times longer holds the window at most five times as long.
constexpr double kArrivalGoalRatio = 5;
// A poll with the 300 items changed, beside one with the 39 changed: at most twice as long.
constexpr double kChangedPollGoalRatio = 2;
constexpr double kLeftGoalMb = 20;

// Draws a widget as the window's repaint does: into one canvas kept for the run and made before the
// timing, as the window keeps its backing store. A fresh pixmap for every key (what grab() makes)
// also timed the first touch of its megabytes of new memory, which landed on the first key of the
// first rounds and is no cost a cashier's key pays.
class Canvas
{
public:
    void draw(QWidget& widget)
    {
        if (m_pixmap.size() != widget.size())
            m_pixmap = QPixmap(widget.size());
        m_pixmap.fill(Qt::transparent);
        widget.render(&m_pixmap);
    }

private:
    QPixmap m_pixmap;
};

bool report(const char* what, const std::vector<double>& times)
{
    std::printf("%s, over %zu\n", what, times.size());
    bool met = printRatio("  median", median(times), "a 60 Hz frame", 1000.0 / 60, Goal::under(kGoalMs));
    met &= printRatio("  worst", worst(times), "the median", median(times), Goal::ratioAtMost(kWorstGoalRatio));
    return met;
}

// The counter of the run, and the file its menu is kept in for a start offline.
struct Counter
{
    FakePlatform& server;
    PosController& controller;
    QString keptFile;

    // Whether the menu kept is `menu`.
    bool keeps(const QJsonArray& menu) const
    {
        QFile file(keptFile);
        return file.open(QIODevice::ReadOnly) &&
               QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("answer")) == menu;
    }
};

// The counter's menu now `count` items long after `version` changes, loaded again by the
// controller while `page` (if any) shows the counter, until the page has shown it and the menu is
// kept; gives the longest turn of the event loop in milliseconds (the answer's reading, the new menu
// taken, weighed against the one kept and written, the tiles and chips redone and painted), or -1
// when the menu did not come.
double serveMenu(Counter& counter, int count, int version, std::optional<PosPage>& page)
{
    const QJsonArray menu = counterMenuJson(count, version);
    counter.server.on("GET", "/organizations/{org}/pos/menu", FakeResponse::json(menu));
    auto starting = start(counter.controller.start());
    const double longest = longestTurnUntil([&] { return starting->done && counter.keeps(menu); });
    if (longest < 0 || counter.controller.menu().size() != count)
        return -1;
    // The rest of the page's redraw, in the turns that follow.
    double rest = timeMs([&] {
        QCoreApplication::sendPostedEvents();
        if (page)
            paintNow(*page);
    });
    return std::max(longest, rest);
}

// From making the counter page to its first paint.
double openingMs(std::optional<PosPage>& page, const PosPage::Inputs& inputs, LocaleController& locale)
{
    page.reset();
    drainPostedEvents();
    return timeMs([&] {
        page.emplace(inputs, &locale);
        page->resize(1366, 768);
        paintNow(*page);
    });
}

// What opening the counter on a long menu costs, and what the long menu leaves behind.
struct LongMenu
{
    int items{0};
    // From making the counter page to its first paint: on the short menu, then on the long one.
    double shortOpeningMs{0};
    double openingMs{0};
    // The longest turn of the event loop while a changed short menu came to the open page, while the
    // long menu came, and while the short one came back.
    double shortArrivalMs{0};
    double arrivalMs{0};
    double returnMs{0};
    // The longest turn while the memory was given back.
    double givingBackMs{0};
    // Resident memory: the page on the short menu, on the long one, and once the short one is back
    // (at once, then after the memory was given back); and the heap in use after.
    double shortMb{0};
    double longMb{0};
    double backMb{0};
    double givenBackMb{0};
    double heapBackMb{0};
    double heapShortMb{0};
};

// The counter page on the short menu, then the long menu of `items` coming to it, the page opened
// on it, and the short menu back; nullopt when a menu did not come.
std::optional<LongMenu> measureLongMenu(Counter& counter, const PosPage::Inputs& inputs, LocaleController& locale,
                                        int items)
{
    LongMenu figures;
    figures.items = items;
    std::optional<PosPage> page;
    if (serveMenu(counter, kShortMenu, 0, page) < 0)
        return std::nullopt;
    figures.shortOpeningMs = openingMs(page, inputs, locale);
    figures.shortArrivalMs = serveMenu(counter, kShortMenu, 1, page);
    if (figures.shortArrivalMs < 0)
        return std::nullopt;
    // What an earlier size freed is given back before the yardstick is read.
    if (turnsUntilGivenBack() < 0)
        return std::nullopt;
    drainPostedEvents();
    figures.shortMb = ownMemoryMb();
    figures.heapShortMb = heapInUseMb();

    figures.arrivalMs = serveMenu(counter, items, 0, page);
    if (figures.arrivalMs < 0)
        return std::nullopt;
    figures.openingMs = openingMs(page, inputs, locale);
    figures.longMb = ownMemoryMb();

    figures.returnMs = serveMenu(counter, kShortMenu, 0, page);
    if (figures.returnMs < 0)
        return std::nullopt;
    drainPostedEvents();
    figures.backMb = ownMemoryMb();
    figures.givingBackMs = turnsUntilGivenBack();
    if (figures.givingBackMs < 0)
        return std::nullopt;
    figures.givenBackMb = ownMemoryMb();
    figures.heapBackMb = heapInUseMb();
    return figures;
}

bool report(const LongMenu& figures)
{
    bool met = true;
    std::printf("counter on %d items beside %d\n", figures.items, kShortMenu);
    met &= printRatio("  opened, made to first paint", figures.openingMs, "on 39 items", figures.shortOpeningMs,
                      Goal::under(kStallGoalMs));
    const char* shortArrival = "39 items changed";
    // The window answers within the bound whatever the menu's length, and the long menu's share of
    // that turn stays within its ratio to the short one's.
    met &= printRatio("  longest turn while the long menu came to the open page", figures.arrivalMs, shortArrival,
                      figures.shortArrivalMs, Goal::under(kStallGoalMs));
    met &= printRatio("  the same beside its yardstick", figures.arrivalMs, shortArrival, figures.shortArrivalMs,
                      Goal::ratioAtMost(kArrivalGoalRatio));
    met &= printRatio("  longest turn while the 39 items came back", figures.returnMs, shortArrival,
                      figures.shortArrivalMs, Goal::under(kStallGoalMs));
    met &= printRatio("  the same beside its yardstick", figures.returnMs, shortArrival, figures.shortArrivalMs,
                      Goal::ratioAtMost(kArrivalGoalRatio));
    met &= printRatio("  longest turn while the memory was given back", figures.givingBackMs, shortArrival,
                      figures.shortArrivalMs, Goal::under(kStallGoalMs));
    met &= printRatio("  resident memory on the long menu", figures.longMb, "on 39 items", figures.shortMb,
                      Goal::none(), "MB");
    met &= printRatio("  memory left once the 39 items are back, before giving back", figures.backMb - figures.shortMb,
                      "on 39 items", figures.shortMb, Goal::none(), "MB");
    met &= printRatio("  memory left once the 39 items are back and it was given back",
                      figures.givenBackMb - figures.shortMb, "on 39 items", figures.shortMb, Goal::under(kLeftGoalMb),
                      "MB");
    std::printf("  heap in use: %.1f MB on 39 items, %.1f MB once they are back\n", figures.heapShortMb,
                figures.heapBackMb);
    return met;
}

// Polls that each bring the open counter page its menu of `count` items changed, `rounds` times:
// each one's longest turn of the event loop; none when a menu did not come.
std::vector<double> changedPolls(Counter& counter, const PosPage::Inputs& inputs, LocaleController& locale, int count,
                                 int rounds)
{
    std::optional<PosPage> page;
    if (serveMenu(counter, count, 0, page) < 0)
        return {};
    openingMs(page, inputs, locale);
    std::vector<double> times;
    for (int version = 1; version <= rounds; ++version) {
        const double ms = serveMenu(counter, count, version, page);
        if (ms < 0)
            return {};
        times.push_back(ms);
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = roundsArgument(argc, argv, 30);
    const std::vector<int> longMenuSizes = argc > 2 ? std::vector<int>{std::max(kShortMenu + 1, std::atoi(argv[2]))}
                                                    : std::vector<int>{kLongMenu, kLongestMenu};
    loadBundledFonts();

    SignedInPlatform platform;
    FakePlatform& server = platform.server;
    ApiClient& client = platform.client;
    platform.store.writeProfile(Profile{{"id", "u-1"}});
    QTemporaryDir folder;
    new KeptAnswers(folder.filePath(QStringLiteral("kept")), platform.store, client);
    server.on("GET", "/organizations/{org}/pos/menu", FakeResponse::json(counterMenuJson(kItems)));
    server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::json(QJsonArray{}));
    server.on("GET", "/organizations/{org}/pos/shifts/current", FakeResponse::json(QJsonObject{}));
    server.on("GET", "/organizations/{org}/kitchen/settings", FakeResponse::json(QJsonObject{}));
    server.on("GET", "/organizations/{org}/pos/holds", FakeResponse::json(QJsonArray{}));
    servePictures(server);
    ItemTypePhoto::setApiBase(server.baseUrl());
    // Every picture the tiles show is in memory, as after the first minutes of a day.
    QStringList pictures;
    for (const QString& key : itemTypeIconKeys())
        pictures.append(itemTypeImageUrl(server.baseUrl(), key));
    if (!cachePictures(pictures)) {
        std::fprintf(stderr, "the tiles' pictures did not load\n");
        return 1;
    }

    bench::ScreenSetting setting;
    LocaleController& locale = setting.locale;
    PosApi api{client};
    ManualClock clock;
    PosQueueFileStore queue{folder.filePath(QStringLiteral("queue.json")), clock};
    PosController controller{api, QStringLiteral("r-1"), queue, clock, {1h, 1h}};
    Counter counter{server, controller,
                    KeptAnswers::pathFor(folder.filePath(QStringLiteral("kept")), QStringLiteral("u-1"),
                                         QStringLiteral("/organizations/r-1/pos/menu"))};
    auto starting = start(controller.start());
    if (!waitFor([&] { return starting->done; }) || controller.menu().size() != kItems) {
        std::fprintf(stderr, "the counter menu did not load\n");
        return 1;
    }
    PosPrintPrefs prefs;
    PosSaleFlow sale{controller, nullptr, &prefs};
    PosPage::Inputs inputs;
    inputs.controller = &controller;
    inputs.sale = &sale;
    inputs.printPrefs = &prefs;
    inputs.canTakePayment = true;
    std::optional<PosPage> page;
    page.emplace(inputs, &locale);
    page->resize(1366, 768);
    paintNow(*page);
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("pos-search"));
    // What the cashier sees of the tiles: the menu area with its scrolled grid.
    auto* grid = page->findChild<PosMenuArea*>();
    auto* panel = page->findChild<PosCartPanel*>();

    // Typing: "plat 12" letter by letter, then emptied, again and again.
    std::vector<double> typing;
    Canvas canvas;
    canvas.draw(*grid);
    const QString typed = QStringLiteral("plat 12");
    // The first round is not timed: it is the day's first sight of each type's picture at the tiles'
    // size (scaled once, then copied) and the first touch of the memory the page keeps. The timed
    // rounds are the counter after its first minutes, as the pictures loaded above.
    for (int round = -1; round < rounds; ++round) {
        search->setFocus();
        for (const QChar letter : typed) {
            const double ms = timeMs([&] {
                QTest::keyClick(search, letter.toLatin1());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                canvas.draw(*grid);
            });
            if (round >= 0)
                typing.push_back(ms);
        }
        search->clear();
        controller.setQuery(QString());
        QCoreApplication::processEvents();
    }

    // A cart of 40 lines, then a 41st added (and taken away between rounds).
    const QList<MenuItem>& menu = controller.menu();
    for (int i = 0; i < kCartLines; ++i) {
        CartLine line;
        line.item = menu[i + 1];
        line.size = line.item.sizes.first();
        controller.addLine(line);
    }
    // The page settles as it does between a cashier's taps, the event loop turning until nothing is
    // left: the layout passes of forty lines added at once otherwise landed in the first timed tap.
    drainPostedEvents();
    std::vector<double> adding;
    Canvas cartCanvas;
    cartCanvas.draw(*panel);
    for (int round = 0; round < rounds; ++round) {
        CartLine line;
        line.item = menu[100 + round % 50];
        line.size = line.item.sizes.first();
        adding.push_back(timeMs([&] {
            controller.addLine(line);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            cartCanvas.draw(*panel);
        }));
        controller.changeQuantity(line, -1);
        QCoreApplication::processEvents();
    }

    // The polls that follow each open their own page.
    page.reset();
    drainPostedEvents();

    // Polls that bring the menu changed: 39 items, then 300.
    const std::vector<double> shortPolls = changedPolls(counter, inputs, locale, kShortMenu, rounds);
    const std::vector<double> changed = changedPolls(counter, inputs, locale, kItems, rounds);
    if (shortPolls.empty() || changed.empty()) {
        std::fprintf(stderr, "a changed menu did not load\n");
        return 1;
    }

    // Opening the counter on each long menu beside the short one, the smaller first; and the memory,
    // as the system counts it (memory freed but still held by the allocator counts too).
    std::vector<LongMenu> longMenus;
    for (const int items : longMenuSizes) {
        const std::optional<LongMenu> figures = measureLongMenu(counter, inputs, locale, items);
        if (!figures) {
            std::fprintf(stderr, "a menu of %d items did not load\n", items);
            return 1;
        }
        longMenus.push_back(*figures);
    }
    // What giving the memory back costs the worker that does it, on the heap of the largest menu
    // held: a thread the window never waits for.
    const double givingBackMs = timeMs([] { FreedMemory::giveBackNow(); });

    bool met = report("counter search typed into 300 items, key to tile grid redrawn", typing);
    met &= report("line added to a 40-line cart, tap to cart panel redrawn", adding);
    std::printf("poll bringing the open counter its 300 items changed, longest turn until shown and kept, over %zu\n",
                changed.size());
    met &= printRatio("  median", median(changed), "39 items changed", median(shortPolls),
                      Goal::ratioAtMost(kChangedPollGoalRatio));
    met &= printRatio("  worst", worst(changed), "39 items changed", worst(shortPolls), Goal::none());
    for (const LongMenu& figures : longMenus)
        met &= report(figures);
    std::printf("giving the memory back, on a worker: %.2f ms\n", givingBackMs);
    return met && allRouted(server) ? 0 : 1;
}
