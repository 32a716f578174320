// The counter page under load: a search typed into a menu of 300 items, each keystroke timed from
// the key to the tile grid redrawn; and a line added to a cart of 40 lines, timed from the tap to
// the cart panel redrawn. The menu comes from the fake platform over the real API client, as in the
// program, and the page is driven as a cashier drives it.
//
//   velmora_pos_page_bench [rounds]      (default 30; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/bench_platform.h"
#include "benchmarks/bench_timing.h"
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "tests/support/manual_clock.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_cart_panel.h"
#include "velmora_restaurant/counter/ui/pos_menu_area.h"
#include "velmora_restaurant/counter/ui/pos_page.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

constexpr double kGoalMs = 16;
// One frame of a 60 Hz screen: a reaction within it is seen on the next frame.
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kItems = 300;
constexpr int kCartLines = 40;

// 300 items in 10 categories, each with a type (the tiles' pictures stay on their fallback here:
// no network for pictures), every seventh with a discount, every eleventh sold out.
QJsonArray menuJson()
{
    const QStringList types = itemTypeIconKeys();
    QJsonArray items;
    for (int i = 0; i < kItems; ++i) {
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

void report(const char* what, const std::vector<double>& times)
{
    std::printf("%s: %.2f ms median, %.2f ms worst over %zu (yardstick: one 60 Hz frame, %.1f ms; goal under %.0f "
                "ms)\n",
                what, median(times), *std::max_element(times.begin(), times.end()), times.size(), kFrameMs, kGoalMs);
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 30);
    VmFonts::load();

    bench::SignedInPlatform platform;
    FakePlatform& server = platform.server;
    ApiClient& client = platform.client;
    server.on("GET", "/organizations/{org}/pos/menu", FakeResponse::json(menuJson()));
    server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::json(QJsonArray{}));
    server.on("GET", "/organizations/{org}/pos/shifts/current", FakeResponse::json(QJsonObject{}));
    server.on("GET", "/organizations/{org}/kitchen/settings", FakeResponse::json(QJsonObject{}));
    server.on("GET", "/organizations/{org}/pos/holds", FakeResponse::json(QJsonArray{}));
    server.on("GET", "/item-types", FakeResponse::json(QJsonArray{}));

    LocaleController locale{QStringLiteral("fr")};
    ToolkitLanguage toolkit(&locale);
    VmThemeContext theme(&locale, [] { return false; });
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
    PosPage::Inputs inputs;
    inputs.controller = &controller;
    inputs.printPrefs = &prefs;
    inputs.canTakePayment = true;
    PosPage page(inputs, &locale);
    page.resize(1366, 768);
    page.show();
    QCoreApplication::sendPostedEvents();
    page.grab();
    auto* search = page.findChild<QLineEdit*>(QStringLiteral("pos-search"));
    // What the cashier sees of the tiles: the menu area with its scrolled grid.
    auto* grid = page.findChild<PosMenuArea*>();
    auto* panel = page.findChild<PosCartPanel*>();

    // Typing: "plat 12" letter by letter, then emptied, again and again.
    std::vector<double> typing;
    const QString typed = QStringLiteral("plat 12");
    while (int(typing.size()) < rounds * int(typed.size())) {
        search->setFocus();
        for (const QChar letter : typed) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(search, letter.toLatin1());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            grid->grab();
            typing.push_back(timer.nsecsElapsed() / 1e6);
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
    QCoreApplication::processEvents();
    std::vector<double> adding;
    for (int round = 0; round < rounds; ++round) {
        CartLine line;
        line.item = menu[100 + round % 50];
        line.size = line.item.sizes.first();
        QElapsedTimer timer;
        timer.start();
        controller.addLine(line);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        panel->grab();
        adding.push_back(timer.nsecsElapsed() / 1e6);
        controller.changeQuantity(line, -1);
        QCoreApplication::processEvents();
    }

    report("counter search typed into 300 items, key to tile grid redrawn", typing);
    report("line added to a 40-line cart, tap to cart panel redrawn", adding);
    return 0;
}
