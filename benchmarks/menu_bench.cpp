// The menu tab under load: its first build with 300 items whose pictures are already cached (the
// screen made, laid out and painted), and its redraw after one availability switch: the whole
// synchronous reaction to the controller's change, then the frame the window system paints for it
// (what is really repainted, counted in widgets and in the share of the screen: the switched card
// alone is the goal). The menu comes from the fake platform over the real API client, as in the
// program.
//
//   velmora_menu_bench [switches]      (default 30; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_answers.h"
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "benchmarks/support/paint_watch.h"
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"
#include "velmora_restaurant/menu/ui/menu_item_card.h"
#include "velmora_restaurant/menu/ui/menu_screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

constexpr double kFirstBuildGoalMs = 150;
constexpr double kRedrawGoalMs = 16;
constexpr int kItems = 300;

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 30);
    velmora::bench::loadBundledFonts();

    bench::SignedInPlatform platform;
    FakePlatform& server = platform.server;
    ApiClient& client = platform.client;
    bench::servePictures(server);
    // 300 items in 10 categories, one in three with a photo, the others with a type.
    QJsonArray menu = bench::counterMenuJson(kItems, 0, server.baseUrl());
    server.on("GET", "/organizations/{id}/menu/manage",
              [&menu](const RecordedRequest&) { return FakeResponse::json(menu); });
    server.on("POST", "/organizations/{id}/menu/items/{item}/active", [&menu](const RecordedRequest& r) {
        const int index = r.params.value("item").mid(1).toInt();
        QJsonObject item = menu[index].toObject();
        item["active"] = r.object().value("active");
        menu[index] = item;
        return FakeResponse::json(item);
    });
    ItemTypePhoto::setApiBase(server.baseUrl());

    bench::ScreenSetting setting;
    LocaleController& locale = setting.locale;
    MenuApi api{client};
    MenuListController controller{api, QStringLiteral("r-1")};
    auto loading = start(controller.load());
    if (!waitFor([&] { return loading->done; }) || controller.items().size() != kItems) {
        std::fprintf(stderr, "the menu did not load\n");
        return 1;
    }
    // Every picture the tab may show is decoded and in memory, as after a first visit.
    QStringList pictures;
    for (int i = 0; i < 20; ++i)
        pictures.append(server.baseUrl() + QStringLiteral("/photos/%1.png").arg(i));
    for (const QString& key : itemTypeIconKeys())
        pictures.append(itemTypeImageUrl(server.baseUrl(), key));
    if (!bench::cachePictures(pictures)) {
        std::fprintf(stderr, "the pictures did not load\n");
        return 1;
    }

    // The first build: the screen made over the loaded controller, shown, laid out and painted.
    QElapsedTimer reaction;
    QObject::connect(&controller, &MenuListController::changed, [&] { reaction.start(); });
    std::optional<MenuScreen> screen;
    const double buildMs = bench::timeMs([&] {
        screen.emplace(controller, &locale);
        screen->resize(1366, 768);
        bench::paintNow(*screen);
    });
    const int cards = int(screen->findChildren<MenuItemCard*>().size());
    // The load the screen starts as it opens lands; then the redraws are timed.
    waitFor([&] { return server.requests().size() >= 4; });
    QCoreApplication::processEvents();

    bench::deliverFrame(&*screen);

    std::vector<double> reactions;
    std::vector<double> repaints;
    std::vector<double> widgets;
    std::vector<double> shares;
    std::vector<double> cardShares;
    double reactionMs = 0;
    QObject::connect(&controller, &MenuListController::changed, [&] { reactionMs = reaction.nsecsElapsed() / 1e6; });
    bench::PaintWatch painted(&*screen);
    for (int round = 0; round < rounds; ++round) {
        const MenuItem item = controller.items()[(round * 3) % 12];
        painted.reset();
        auto switching = start(controller.setActive(item, !item.active));
        // The answer is taken on a turn of its own; the frame that shows it may come meanwhile.
        if (!waitFor([&] { return switching->done; })) {
            std::fprintf(stderr, "a switch did not come back\n");
            return 1;
        }
        bench::deliverFrame(&*screen);
        reactions.push_back(reactionMs);
        repaints.push_back(painted.frameMs());
        widgets.push_back(painted.widgets());
        shares.push_back(painted.share() * 100);
        if (const auto* card = screen->findChild<MenuItemCard*>(QStringLiteral("item-") + item.id))
            cardShares.push_back(100.0 * card->width() * card->height() / (screen->width() * screen->height()));
    }
    const double redraw = median(reactions) + median(repaints);
    std::printf("menu tab with %d items (pictures cached, %d cards made), %d switches\n", kItems, cards, rounds);
    bench::printRatio("first build", buildMs, "a 60 Hz frame", 1000.0 / 60, bench::Goal::under(kFirstBuildGoalMs));
    bench::printRatio("redraw after one switch, median", redraw, "a 60 Hz frame", 1000.0 / 60,
                      bench::Goal::under(kRedrawGoalMs));
    std::printf("  reaction %.2f ms + the frame painted %.2f ms; worst reaction %.2f ms\n", median(reactions),
                median(repaints), bench::worst(reactions));
    bench::printRatio("share of the screen repainted by a switch, median", median(shares), "the switched card's",
                      cardShares.empty() ? 0 : median(cardShares), bench::Goal::ratioAtMost(2), "%");
    std::printf("  widgets repainted by a switch: median %.0f\n", median(widgets));
    if (!bench::allRouted(server))
        return 1;
    return 0;
}
