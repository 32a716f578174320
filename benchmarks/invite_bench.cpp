// The invite page under its 30-second refresh, and the poster. Times the page's rebuild after a
// refresh that changed nothing (from the controller's news to the page laid out) beside a refresh
// whose link changed, which encodes the QR matrix again; and the poster's HTML beside the QR code's
// SVG alone, its largest part.
//
//   velmora_invite_bench [rounds]   (default 30; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/loyalty/data/invite_api.h"
#include "velmora_restaurant/loyalty/domain/invite_poster.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_page.h"
#include "velmora_restaurant/printing/domain/qr_sticker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <cstdio>

#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

constexpr double kRefreshGoalMs = 5;
constexpr double kPosterGoalMs = 20;

// Each number gives a different link, so the QR code's content changes with it; the same number
// gives the same link again.
QString linkOf(int n)
{
    return QStringLiteral("https://velmora.app/i/DARELB%1?src=qr&campaign=counter-poster").arg(n);
}

// Only `url` depends on the argument. Two answers with the same link are identical, and two with
// different links differ in nothing else.
QJsonObject inviteJson(const QString& link)
{
    return QJsonObject{{"code", "DARELB17"},
                       {"url", link},
                       {"displayUrl", "velmora.app/i/DARELB17"},
                       {"welcomeDefaults", QJsonObject{{"ar", "مرحبا"}, {"fr", "Bienvenue"}, {"en", "Welcome"}}},
                       {"reward", QJsonObject{{"amountMinor", 50000}}}};
}

// Samples in milliseconds, one for each `changed` signal that comes while a list is selected and
// the controller is no longer refreshing.
struct Timings
{
    std::vector<double> unchanged;
    std::vector<double> newLink;
};

Timings measure(int rounds, LocaleController& locale)
{
    Timings timings;
    bench::SignedInPlatform platform;
    QString link = linkOf(0);
    // The handler reads `link` at each request, so assigning to it in the rounds below changes the
    // next answer without setting the route again.
    platform.server.on("GET", "/organizations/{org}/invite",
                       [&link](const RecordedRequest&) { return FakeResponse::json(inviteJson(link)); });
    platform.server.on("GET", "/organizations/{org}/invite/stats",
                       FakeResponse::json(QJsonObject{{"scanned", 1284}, {"registered", 312}, {"ordered", 97}}));
    InviteApi api(platform.client);
    InviteController controller(api, QStringLiteral("r1"));
    // The first load ends before anything listens to `changed`, so it leaves no sample.
    bench::finish(controller.refresh());
    // Started by the controller's news before the page hears it: connected before the page is made.
    QElapsedTimer news;
    QObject::connect(&controller, &InviteController::changed, [&news] { news.start(); });
    auto page = std::make_unique<InvitePage>(controller, locale, [] { return QStringLiteral("Dar El Bahdja"); });
    page->resize(1366, 768);
    page->show();
    waitFor([] { return true; });
    std::vector<double>* into = nullptr;
    // Qt calls slots in the order they were connected. This one comes after those the page
    // connected as it was made, so the time read here includes what they did on the signal.
    QObject::connect(&controller, &InviteController::changed, page.get(), [&] {
        // Layout requests are posted, not run at once. Without sending them here the layout would
        // wait for a later turn of the event loop and fall outside the time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Signals sent while the refresh is still under way are not counted. The timer starts
        // again at each signal, so a sample leaves out the wait for the platform.
        if (into && !controller.refreshing())
            into->push_back(news.nsecsElapsed() / 1e6);
    });
    // Round 0 asks again for link 0, already loaded, then for link 1; round 1 repeats link 1, then
    // asks for link 2. The first refresh of a round thus finds the link unchanged, and the second
    // finds a new one.
    for (int round = 0; round < rounds; ++round) {
        into = &timings.unchanged;
        bench::finish(controller.refresh(true));
        link = linkOf(round + 1);
        // The list is switched before the refresh starts, because the sample is pushed while
        // `finish` runs.
        into = &timings.newLink;
        bench::finish(controller.refresh(true));
        // The new matrix is made when the view paints.
        page->repaint();
    }
    into = nullptr;
    return timings;
}

// With `whole` false only the QR code's SVG is made, from the same link and colours as the poster,
// so the two medians can be compared.
std::vector<double> timePoster(int rounds, bool whole)
{
    InvitePoster poster{"#fdc218",
                        "#16254f",
                        "#4c5b85",
                        "#ffffff",
                        "fr",
                        "Dar El Bahdja",
                        "Scannez et inscrivez-vous sur Velmora",
                        "et rejoignez le programme de fidélité de Dar El Bahdja",
                        linkOf(1),
                        "velmora.app/i/DARELB17"};
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // Declared outside the timed call, so freeing the text is not part of the time.
        QString html;
        times.push_back(bench::timeMs(
            [&] { html = whole ? invitePosterHtml(poster) : qrSvg(poster.link, poster.paper, poster.ink); }));
        Q_UNUSED(html);
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin as it is constructed.
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 30);
    velmora::bench::loadBundledFonts();
    bench::ScreenSetting setting;
    LocaleController& locale = setting.locale;

    // A round whose result is dropped, so that costs of first use stay out of the counted rounds;
    // the poster gets the same below.
    measure(1, locale);
    const Timings page = measure(rounds, locale);
    timePoster(3, true);
    const double poster = median(timePoster(rounds, true));
    const double svg = median(timePoster(rounds, false));

    std::printf("invite page, %d rounds\n", rounds);
    bench::printRatio("unchanged refresh's rebuild, median", median(page.unchanged), "a refresh with a new link",
                      median(page.newLink), bench::Goal::under(kRefreshGoalMs));
    bench::printRatio("poster, median", poster, "its QR code's SVG alone", svg, bench::Goal::under(kPosterGoalMs));
    return 0;
}
