#pragma once

#include "benchmarks/support/bench_timing.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

class QWidget;

namespace velmora::bench {

// The in-process benchmarks draw offscreen unless a platform is asked for, and run as the tests
// do (no real printers, sounds or notifications). Called before the application is made.
void offscreenTestRun();

// The number of rounds given as the first argument, at least 1, or `fallback`.
int roundsArgument(int argc, char** argv, int fallback);

// Loads the typefaces the program ships (a benchmark does not sit beside the program's data
// folder), so that text is laid out as the program lays it out; says so on standard error when
// they are missing and the system's fonts stand in.
void loadBundledFonts();

// What a screen benchmark measures in: the French interface, Qt's own texts in that language and
// the light theme. Made after the application.
struct ScreenSetting
{
    LocaleController locale{QStringLiteral("fr")};
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};
};

// Shows `widget` and brings it on screen now: posted events delivered, laid out and painted.
void paintNow(QWidget& widget);

// A screen made by `make` and brought on screen at the benchmarks' size, 1366 by 768, `rounds`
// times: the milliseconds of each, as it first appears. The screen of the round before goes first,
// and the event loop turns once `settled` (the work it leaves done), outside the time.
template <class Screen, class Make, class Settled = bool (*)()>
std::vector<double> timeFirstShows(
    int rounds, std::unique_ptr<Screen>& screen, Make&& make, Settled settled = [] { return true; })
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        screen.reset();
        waitFor(settled);
        QCoreApplication::processEvents();
        times.push_back(timeMs([&] {
            screen = make();
            screen->resize(1366, 768);
            paintNow(*screen);
        }));
    }
    return times;
}

} // namespace velmora::bench
