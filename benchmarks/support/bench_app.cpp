/*
 * Prepares the process of an in-process benchmark (platform, rounds, fonts) and paints a widget
 * without waiting for the event loop.
 */
#include "benchmarks/support/bench_app.h"

#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace velmora::bench {

void offscreenTestRun()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMORA_TEST_RUN", "1");
}

int roundsArgument(int argc, char** argv, int fallback)
{
    // Text that is no number gives 0 from atoi, so it runs one round, not `fallback`.
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : fallback;
}

void loadBundledFonts()
{
    // The folder relative to the benchmark's own (VmFonts::load resolves it there).
    if (VmFonts::load(QStringLiteral(VELMORA_BENCH_FONTS_DIR)).isEmpty())
        std::fprintf(stderr, "the program's fonts are missing (%s): the system's fonts stand in\n",
                     VELMORA_BENCH_FONTS_DIR);
}

void paintNow(QWidget& widget)
{
    widget.show();
    // Delivers the layout requests that show() posted; grab() then paints into a pixmap nobody
    // keeps.
    QCoreApplication::sendPostedEvents();
    widget.grab();
}

} // namespace velmora::bench
