#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace velmora {

// The two typefaces of the interface, "Cairo" for Arabic and "Poppins" for French and English,
// each the other's fallback, then the system's Noto. They ship as font files in the program's
// data/fonts folder.
class VmFonts
{
public:
    // The program's own data/fonts folder.
    static QString bundledDir();

    // Registers every font file (.ttf, .otf, .woff2, .woff) of `dir` with Qt, each folder once per
    // run; returns the families registered so far. A folder without fonts leaves the system's. A
    // relative `dir` is taken from the program's folder, not the working one. A registration that
    // prepare() started is waited for, so the files are read once.
    static QStringList load(const QString& dir = bundledDir());

    // Starts registering the font files of `dir` on a thread of its own and returns at once: the
    // files are read while the program opens its stores, and load() finds them there. The thread
    // is joined by load() or, at the latest, as the application object goes.
    static void prepare(const QString& dir = bundledDir());

    // The families to draw a text of `weight` in `script` with, best first. Poppins ships one file
    // per weight and some of them carry their weight in the family name ("Poppins SemiBold"):
    // those that load() registered come first so that Qt finds the true weight instead of faking
    // it. Arabic text asks for Cairo alone when the registered Cairo draws Latin letters too.
    // Asks nothing of the font database.
    static QStringList families(VmScript script, int weight);

    // The font of a text style: families, pixel size, weight and letter spacing.
    static QFont font(const VmTextSpec& spec, VmScript script);
};

} // namespace velmora
