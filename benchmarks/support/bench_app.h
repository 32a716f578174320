#pragma once

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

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

} // namespace velmora::bench
