#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// The typefaces the program ships: "Cairo" for Arabic and "Poppins" for Latin letters, one file
// per weight. Some Poppins files register under a family that carries their weight ("Poppins
// SemiBold"); asking for that family first makes Qt draw the true weight instead of faking it.
class BundledTypefaces
{
public:
    static const QString cairo;
    static const QString poppins;
    static const QString notoArabic;
    static const QString notoLatin;

    // The Poppins family of exactly `weight` (100 to 900), or an empty text for the weights that
    // register under the plain family (400, 700).
    static QString poppinsOfWeight(int weight);

    // The families for text mostly in Arabic script, at `weight`, best first; a family that is
    // not installed is passed over by Qt's font matching. Cairo alone once the registered Cairo
    // draws Latin letters too: a list with fallbacks makes Qt sort every installed font for the
    // fallbacks of each script at its first font.
    static QStringList arabicFirst(int weight);

    // Whether the Cairo the program registered draws Latin letters and digits too; told by the
    // registration of the fonts, from any thread.
    static bool cairoDrawsLatin();
    static void setCairoDrawsLatin(bool drawsLatin);
};

} // namespace velmora
