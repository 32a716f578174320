// The counter page under load: a search typed into a menu of 300 items, each keystroke timed from
// the key to the tile grid redrawn; and a line added to a cart of 40 lines, timed from the tap to
// the cart panel redrawn. The menu and the tiles' pictures come from the fake platform over the real
// API client, as in the program, and the page is driven as a cashier drives it. The yardstick of
// each is its own median: the worst key should take at most twice as long. Then the counter opened
// on a long menu (2,000 items, or as many as the second argument says), from making the page to its
// first paint, beside the same on the usual 39 items: a stall under 100 ms; and the memory the long
// menu leaves once the short one is back.
//
//   velmora_pos_page_bench [rounds] [items]      (default 30 and 2000; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/fake_platform.h"
#include "tests/support/manual_clock.h"
#include "velmora_foundation/core/api/api_client.h"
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
constexpr double kStallGoalMs = 100;
constexpr double kLeftGoalMb = 20;

// `count` items in categories of 30, each with a type whose picture the tile shows, every seventh
// with a discount, every eleventh sold out.
QJsonArray menuJson(int count)
{
    const QStringList types = itemTypeIconKeys();
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        const QString id = QStringLiteral("i%1").arg(i);
        items.append(QJsonObject{
            {"id", id},
            {"category", QStringLiteral("Catégorie %1").arg(i / 30)},
            {"name", QJsonObject{{"ar", QStringLiteral("صنف %1").arg(i)}, {"fr", QStringLiteral("Plat %1").arg(i)}}},
            {"sizes", QJsonArray{QJsonObject{{"id", id + "-s"}, {"priceMinor", 45000 + i * 100}}}},
            {"discountPercentNow", i % 7 == 0 ? 10 : 0},
            {"soldOut", i % 11 == 0},
            {"itemType", types[i % types.size()]}});
    }
    return items;
}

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

void report(const char* what, const std::vector<double>& times)
{
    std::printf("%s, over %zu\n", what, times.size());
    printRatio("  median", median(times), "a 60 Hz frame", 1000.0 / 60, Goal::under(kGoalMs));
    printRatio("  worst", worst(times), "the median", median(times), Goal::ratioAtMost(kWorstGoalRatio));
}

// The process's resident memory in megabytes.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// The counter's menu now `count` items long, loaded again by `controller`.
bool serveMenu(FakePlatform& server, PosController& controller, int count)
{
    server.on("GET", "/organizations/{org}/pos/menu", FakeResponse::json(menuJson(count)));
    auto starting = start(controller.start());
    return waitFor([&] { return starting->done; }) && controller.menu().size() == count;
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

} // namespace

int main(int argc, char** argv)
{
    offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = roundsArgument(argc, argv, 30);
    const int longMenu = argc > 2 ? std::max(kShortMenu + 1, std::atoi(argv[2])) : kLongMenu;
    loadBundledFonts();

    SignedInPlatform platform;
    FakePlatform& server = platform.server;
    ApiClient& client = platform.client;
    server.on("GET", "/organizations/{org}/pos/menu", FakeResponse::json(menuJson(kItems)));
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
    QTemporaryDir folder;
    ManualClock clock;
    PosQueueFileStore queue{folder.filePath(QStringLiteral("queue.json")), clock};
    PosController controller{api, QStringLiteral("r-1"), queue, clock, {1h, 1h}};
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
    PosPage page(inputs, &locale);
    page.resize(1366, 768);
    paintNow(page);
    auto* search = page.findChild<QLineEdit*>(QStringLiteral("pos-search"));
    // What the cashier sees of the tiles: the menu area with its scrolled grid.
    auto* grid = page.findChild<PosMenuArea*>();
    auto* panel = page.findChild<PosCartPanel*>();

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

    // Opening the counter: the short menu, the long one, then the short one back on the open page.
    std::optional<PosPage> opened;
    if (!serveMenu(server, controller, kShortMenu)) {
        std::fprintf(stderr, "the short menu did not load\n");
        return 1;
    }
    const double shortOpening = openingMs(opened, inputs, locale);
    drainPostedEvents();
    const double shortMb = residentMb();
    if (!serveMenu(server, controller, longMenu)) {
        std::fprintf(stderr, "the long menu did not load\n");
        return 1;
    }
    const double longOpening = openingMs(opened, inputs, locale);
    if (!serveMenu(server, controller, kShortMenu)) {
        std::fprintf(stderr, "the short menu did not load again\n");
        return 1;
    }
    drainPostedEvents();
    paintNow(*opened);
    // As the system counts it: memory freed but still held by the allocator counts too.
    const double leftMb = residentMb() - shortMb;
    opened.reset();

    report("counter search typed into 300 items, key to tile grid redrawn", typing);
    report("line added to a 40-line cart, tap to cart panel redrawn", adding);
    const QByteArray opening = QByteArray("counter opened on ") + QByteArray::number(longMenu) + " items";
    printRatio(opening.constData(), longOpening, "on 39 items", shortOpening, Goal::under(kStallGoalMs));
    printRatio("memory left once the 39 items are back", leftMb, "the page on 39 items", shortMb,
               Goal::under(kLeftGoalMb), "MB");
    return allRouted(server) ? 0 : 1;
}
