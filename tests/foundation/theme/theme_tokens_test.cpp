/*
 * Checks the colour tokens, the type scale, the bundled fonts and the themes built from them, with
 * no theme context involved. A table pairs token names with member pointers, so data rows carry
 * plain strings and the tests look the colour up in the light or the dark set. Data functions fill
 * columns that their test functions fetch by the same names. The later tests build whole themes
 * and check that palette and style sheet carry those tokens, down to a card painted by the sheet.
 */
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cmath>

using velmora::VmBrightness;
using velmora::VmColors;
using velmora::VmFonts;
using velmora::VmScript;
using velmora::VmTextRole;
using velmora::VmTextSpec;
using velmora::VmTheme;

// Columns of a data table need types known to Qt's meta-type system, and both enums serve as
// columns below. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(velmora::VmScript)
Q_DECLARE_METATYPE(velmora::VmTextRole)

namespace {

using Token = QColor VmColors::*;

// One entry serves both sets, since it says which member to read and not which colour it holds.
struct NamedToken
{
    // Plain char pointer, so that QVERIFY2 can take it directly as its failure message.
    const char* name;
    // Applied to a set as `colors.*token`.
    Token token;
};

// Every colour token of a set, by name.
constexpr NamedToken kTokens[] = {
    {"brand", &VmColors::brand},
    {"brandSoft", &VmColors::brandSoft},
    {"navy", &VmColors::navy},
    {"navy2", &VmColors::navy2},
    {"chartNavy", &VmColors::chartNavy},
    {"text", &VmColors::text},
    {"textMuted", &VmColors::textMuted},
    {"link", &VmColors::link},
    {"surface", &VmColors::surface},
    {"surfaceLow", &VmColors::surfaceLow},
    {"surfaceHigh", &VmColors::surfaceHigh},
    {"outlineVariant", &VmColors::outlineVariant},
    {"outline", &VmColors::outline},
    {"success", &VmColors::success},
    {"warning", &VmColors::warning},
    {"error", &VmColors::error},
    {"onError", &VmColors::onError},
    {"accent", &VmColors::accent},
    {"onAccent", &VmColors::onAccent},
    {"accentText", &VmColors::accentText},
    {"focus", &VmColors::focus},
};

// Searches the table for an exact, case-sensitive match. An unknown name gives a null member
// pointer, which must not be applied to a set, so a name used in a data row has to be in the
// table.
Token tokenNamed(const QString& name)
{
    for (const NamedToken& named : kTokens) {
        if (name == QLatin1String(named.name))
            return named.token;
    }
    return nullptr;
}

// Shared by the tests that run once per set. The column name has to equal the variable in their
// QFETCH.
void addBrightnessRows()
{
    QTest::addColumn<VmBrightness>("brightness");
    QTest::newRow("light") << VmBrightness::light;
    QTest::newRow("dark") << VmBrightness::dark;
}

// Hands out the set by reference, without a copy.
const VmColors& colorsOf(VmBrightness brightness)
{
    return brightness == VmBrightness::light ? VmColors::light() : VmColors::dark();
}

// The contrast ratio of two colours as accessibility guidelines measure it: 1 (none) to 21.
double contrast(const QColor& a, const QColor& b)
{
    // Undoes the sRGB curve for each channel, then weighs the channels by how bright they look.
    // The weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](const QColor& color) {
        const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, so the order of the arguments does not matter. The 0.05 also keeps the
    // divisor above zero: white on black gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class ThemeTokensTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so those that resolve fonts or draw with them find the bundled
    // families.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // Both sets give every token an opaque colour and both shadows.
    void setsAreComplete_data() { addBrightnessRows(); }
    void setsAreComplete()
    {
        QFETCH(VmBrightness, brightness);
        const VmColors& colors = colorsOf(brightness);
        for (const NamedToken& named : kTokens) {
            // Picks the same member out of whichever set the row asks for. A QColor that was never
            // given a value is invalid, so a forgotten token fails in the next line under its own
            // name.
            const QColor& color = colors.*named.token;
            QVERIFY2(color.isValid() && color.alpha() == 255, named.name);
        }
        QCOMPARE(colors.shadowSmall.size(), 1);
        QCOMPARE(colors.shadowLarge.size(), 1);
    }

    // Text stays readable on every surface it is drawn on (4.5:1 for text, 3:1 for borders and
    // the focus ring), in both sets.
    void textContrastsWithItsBackgrounds_data()
    {
        QTest::addColumn<VmBrightness>("brightness");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("least");
        // Each set gets 25 rows: 3 surfaces with 2 text colours, 2 surfaces with 7 foregrounds,
        // and 5 single pairs. That makes 50 in all.
        for (const VmBrightness brightness : {VmBrightness::light, VmBrightness::dark}) {
            const char* set = brightness == VmBrightness::light ? "light" : "dark";
            // The row's name is put together from its parts, as in "light text on surface", so a
            // failure tells the set and the pair.
            const auto row = [&](const char* foreground, const char* background, double least) {
                QTest::addRow("%s %s on %s", set, foreground, background)
                    << brightness << QString::fromLatin1(foreground) << QString::fromLatin1(background) << least;
            };
            for (const char* surface : {"surface", "surfaceLow", "surfaceHigh"}) {
                row("text", surface, 4.5);
                row("textMuted", surface, 4.5);
            }
            // These foregrounds are measured on the two lower surfaces only. Drawing one of them
            // on surfaceHigh would need a row of its own here.
            for (const char* surface : {"surface", "surfaceLow"}) {
                for (const char* foreground : {"link", "success", "warning", "error"})
                    row(foreground, surface, 4.5);
                row("outline", surface, 3.0);
                row("focus", surface, 3.0);
                row("chartNavy", surface, 3.0);
            }
            // Pairs that belong together and are not crossed with the surfaces. Navy on brand is
            // also what the palette uses for highlighted text.
            row("accentText", "surface", 4.5);
            row("onError", "error", 4.5);
            row("onAccent", "accent", 4.5);
            row("navy", "brand", 4.5);
            row("text", "brandSoft", 4.5);
        }
    }
    void textContrastsWithItsBackgrounds()
    {
        QFETCH(VmBrightness, brightness);
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(double, least);
        const VmColors& colors = colorsOf(brightness);
        // For the light set's text on its surface, 16254F has a luminance of about 0.021 and white
        // has 1, so the ratio is about 1.05 / 0.071, or 14.9, well over the 4.5 asked.
        const double ratio = contrast(colors.*tokenNamed(foreground), colors.*tokenNamed(background));
        QVERIFY2(ratio >= least, qPrintable(QString::number(ratio)));
    }

    // The dark set is a dark set: its surfaces are darker than its text and rise in lightness
    // from the page to raised areas; the light set the other way round.
    void surfacesOrderedByBrightness()
    {
        // lightness() is the HSL value, the mean of the largest and the smallest channel on a
        // scale to 255. The dark surfaces rise from 31 (0E1730) over 48 (16224A) to 62 (1E2D5E),
        // while the light ones fall from 255.
        const VmColors& light = VmColors::light();
        const VmColors& dark = VmColors::dark();
        QVERIFY(light.surface.lightness() > light.text.lightness());
        QVERIFY(light.surface.lightness() > light.surfaceLow.lightness());
        QVERIFY(light.surfaceLow.lightness() > light.surfaceHigh.lightness());
        QVERIFY(dark.surface.lightness() < dark.text.lightness());
        QVERIFY(dark.surface.lightness() < dark.surfaceLow.lightness());
        QVERIFY(dark.surfaceLow.lightness() < dark.surfaceHigh.lightness());
        // Tokens that must differ between the sets. Brand, the navies and the accent are left out,
        // because darkKeepsBrandNaviesAndAccent wants them equal.
        for (const Token token : {&VmColors::text, &VmColors::textMuted, &VmColors::surface, &VmColors::surfaceLow,
                                  &VmColors::surfaceHigh, &VmColors::outlineVariant, &VmColors::onError})
            QVERIFY(light.*token != dark.*token);
    }

    // The values the designers fixed for every token, as ARGB.
    void colours_data()
    {
        // A new token needs an entry in kTokens and a row here. A row without an entry fails at
        // the null check, but an entry without a row goes unnoticed by this test.
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("light");
        QTest::addColumn<uint>("dark");
        const auto row = [](const char* name, uint light, uint dark) {
            QTest::newRow(name) << QString::fromLatin1(name) << light << dark;
        };
        row("brand", 0xFFFDC218, 0xFFFDC218);
        row("brandSoft", 0xFFFEE396, 0xFF3A3216);
        row("navy", 0xFF16254F, 0xFF16254F);
        row("navy2", 0xFF203A7E, 0xFF203A7E);
        // Equal to navy2 in the light set but not in the dark one. There navy2 would reach only
        // about 1.7:1 on the surface 0E1730, and the contrast test asks 3:1 of this token.
        row("chartNavy", 0xFF203A7E, 0xFF7B93E8);
        row("text", 0xFF16254F, 0xFFF3F6FF);
        row("textMuted", 0xFF4C5B85, 0xFFA9B6DA);
        row("link", 0xFF0068E8, 0xFF5AA9FF);
        row("surface", 0xFFFFFFFF, 0xFF0E1730);
        row("surfaceLow", 0xFFF4F6FB, 0xFF16224A);
        row("surfaceHigh", 0xFFE7ECF7, 0xFF1E2D5E);
        row("outlineVariant", 0xFFD9DFEE, 0xFF2C3A6B);
        row("outline", 0xFF6B7BAB, 0xFF7C8CC0);
        row("success", 0xFF0B6E4F, 0xFF4ADE9A);
        row("warning", 0xFF8A5300, 0xFFFDC218);
        row("error", 0xFFB3261E, 0xFFFF8A80);
        row("onError", 0xFFFFFFFF, 0xFF0E1730);
        row("accent", 0xFFD93A2B, 0xFFD93A2B);
        row("onAccent", 0xFFFFFFFF, 0xFFFFFFFF);
        row("accentText", 0xFFD93A2B, 0xFFFF6B5B);
        row("focus", 0xFF0068E8, 0xFF5AA9FF);
    }
    void colours()
    {
        QFETCH(QString, name);
        QFETCH(uint, light);
        QFETCH(uint, dark);
        const Token token = tokenNamed(name);
        // Stops at a name the table does not know, before the null pointer is applied to a set.
        QVERIFY(token);
        // fromRgba keeps the alpha byte, so all eight hex digits of the row are compared.
        QCOMPARE(VmColors::light().*token, QColor::fromRgba(light));
        QCOMPARE(VmColors::dark().*token, QColor::fromRgba(dark));
    }

    void shadows()
    {
        // A failed QCOMPARE returns from the lambda only: the test is marked as failed, yet the
        // remaining calls still run. The size comes first so that shadow[0] is not read from an
        // empty list.
        const auto check = [](const QList<velmora::VmShadow>& shadow, QRgb color, qreal dy, qreal blur) {
            QCOMPARE(shadow.size(), 1);
            QCOMPARE(shadow[0].color.rgba(), color);
            QCOMPARE(shadow[0].offset, (QPointF{0, dy}));
            QCOMPARE(shadow[0].blurRadius, blur);
            QCOMPARE(shadow[0].spread, 0.0);
        };
        // The first byte is the alpha. Light shadows are the navy 16254F at 0x14 (20 of 255, about
        // 8%) and 0x24 (about 14%); dark ones are black at 40% and 50%.
        check(VmColors::light().shadowSmall, 0x1416254F, 1, 2);
        check(VmColors::light().shadowLarge, 0x2416254F, 8, 24);
        check(VmColors::dark().shadowSmall, 0x66000000, 1, 2);
        check(VmColors::dark().shadowLarge, 0x80000000, 8, 24);
    }

    // A sample of the type scale, with the rows where the two scripts differ the most.
    void typeScale_data()
    {
        QTest::addColumn<VmScript>("script");
        QTest::addColumn<VmTextRole>("role");
        QTest::addColumn<qreal>("size");
        // A factor of the size, rounded to four places: 26 px times 1.5385 makes a line of 40 px.
        QTest::addColumn<qreal>("height");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("spacing"); // 0: none
        const VmScript ar = VmScript::arabic;
        const VmScript la = VmScript::latin;
        // Arabic uses 26 px for the two display roles and the large headline alike, where Latin
        // steps down from 48 over 36 to 28.
        QTest::newRow("ar display large") << ar << VmTextRole::displayLarge << 26.0 << 1.5385 << 700 << 0.0;
        QTest::newRow("ar display medium") << ar << VmTextRole::displayMedium << 26.0 << 1.5385 << 700 << 0.0;
        QTest::newRow("ar headline large") << ar << VmTextRole::headlineLarge << 26.0 << 1.5385 << 700 << 0.0;
        QTest::newRow("ar headline medium") << ar << VmTextRole::headlineMedium << 20.0 << 1.6 << 700 << 0.0;
        QTest::newRow("ar title small") << ar << VmTextRole::titleSmall << 13.0 << 1.6923 << 500 << 0.0;
        QTest::newRow("ar body medium") << ar << VmTextRole::bodyMedium << 16.0 << 1.75 << 400 << 0.0;
        QTest::newRow("ar label large") << ar << VmTextRole::labelLarge << 15.0 << 1.3333 << 600 << 0.0;
        QTest::newRow("ar label small") << ar << VmTextRole::labelSmall << 13.0 << 1.6923 << 500 << 0.0;
        QTest::newRow("la display large") << la << VmTextRole::displayLarge << 48.0 << 1.0833 << 800 << -0.5;
        QTest::newRow("la display medium") << la << VmTextRole::displayMedium << 36.0 << 1.1667 << 700 << 0.0;
        QTest::newRow("la headline large") << la << VmTextRole::headlineLarge << 28.0 << 1.2857 << 700 << 0.0;
        QTest::newRow("la headline small") << la << VmTextRole::headlineSmall << 18.0 << 1.4444 << 600 << 0.0;
        QTest::newRow("la title large") << la << VmTextRole::titleLarge << 22.0 << 1.3636 << 600 << 0.0;
        QTest::newRow("la body large") << la << VmTextRole::bodyLarge << 16.0 << 1.5 << 400 << 0.0;
        QTest::newRow("la body small") << la << VmTextRole::bodySmall << 12.0 << 1.5 << 500 << 0.0;
        QTest::newRow("la label medium") << la << VmTextRole::labelMedium << 12.0 << 1.5 << 500 << 0.0;
        // 0.96 is not a multiple of 1/64. The font holds 61/64, about 0.953, and the tolerance in
        // typeScale lets that pass.
        QTest::newRow("la label small") << la << VmTextRole::labelSmall << 12.0 << 1.3333 << 600 << 0.96;
    }
    void typeScale()
    {
        QFETCH(VmScript, script);
        QFETCH(VmTextRole, role);
        QFETCH(qreal, size);
        QFETCH(qreal, height);
        QFETCH(int, weight);
        QFETCH(qreal, spacing);
        const VmTextSpec spec = VmTextSpec::of(script, role);
        QCOMPARE(spec.size, size);
        QCOMPARE(spec.height, height);
        QCOMPARE(spec.weight, weight);
        // The row's 0 stands for an empty optional, so the spec must leave the spacing out and not
        // set it to zero.
        QCOMPARE(spec.letterSpacing.has_value(), spacing != 0.0);
        if (spacing != 0.0)
            QCOMPARE(*spec.letterSpacing, spacing);

        // The same spec is now turned into a font. QFont has no line height, so `height` is
        // checked on the spec alone.
        const QFont font = VmFonts::font(spec, script);
        // QFont takes whole pixels only, hence the rounding.
        QCOMPARE(font.pixelSize(), qRound(size));
        QCOMPARE(font.weight(), QFont::Weight(weight));
        // Qt keeps letter spacing in 1/64 px.
        QVERIFY(qAbs(font.letterSpacing() - spacing) <= 1.0 / 64);
    }

    void themeFollowsTheLanguageScript()
    {
        // Of the four codes tried, ar alone brings the Arabic script; de shows that Latin is not
        // tied to fr and en.
        QCOMPARE(VmTheme::build(VmBrightness::light, QStringLiteral("ar")).script(), VmScript::arabic);
        QCOMPARE(VmTheme::build(VmBrightness::light, QStringLiteral("fr")).script(), VmScript::latin);
        QCOMPARE(VmTheme::build(VmBrightness::dark, QStringLiteral("en")).script(), VmScript::latin);
        QCOMPARE(VmTheme::build(VmBrightness::dark, QStringLiteral("de")).script(), VmScript::latin);
        // Compares addresses, not values: a theme has to hand out the shared set itself, and an
        // equal copy would fail.
        QCOMPARE(&VmTheme::build(VmBrightness::dark, QStringLiteral("ar")).colors(), &VmColors::dark());
        QCOMPARE(&VmTheme::build(VmBrightness::light, QStringLiteral("ar")).colors(), &VmColors::light());
    }

    void darkKeepsBrandNaviesAndAccent()
    {
        const VmColors& light = VmColors::light();
        const VmColors& dark = VmColors::dark();
        QCOMPARE(dark.brand, light.brand);
        QCOMPARE(dark.navy, light.navy);
        QCOMPARE(dark.navy2, light.navy2);
        QCOMPARE(dark.accent, light.accent);
        // Without this the comparisons above would also pass if both names led to one and the same
        // set.
        QVERIFY(dark.surface != light.surface);
    }

    void bundledFontsAreAvailable()
    {
        // initTestCase has loaded the directory already, so this call must still report the
        // families, even though they are no longer new.
        const QStringList loaded = VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        QVERIFY2(loaded.contains(QStringLiteral("Cairo")), qPrintable(loaded.join(u',')));
        QVERIFY2(loaded.contains(QStringLiteral("Poppins")), qPrintable(loaded.join(u',')));
        // Asks Qt itself, so that the returned list is not the only evidence that the families are
        // there.
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Cairo")));
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Poppins")));
        // Loading again registers nothing twice.
        QCOMPARE(VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)), loaded);
    }

    // Each script draws with its own typeface first and finds real weights of Poppins.
    void fontsResolveToTheBundledFaces_data()
    {
        QTest::addColumn<VmScript>("script");
        QTest::addColumn<VmTextRole>("role");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        // Poppins at 400 and 700 resolves to the plain family name, while 500, 600 and 800 are
        // found under names of their own: Medium, SemiBold and ExtraBold.
        QTest::newRow("ar body") << VmScript::arabic << VmTextRole::bodyMedium << "Cairo" << 400;
        QTest::newRow("la body") << VmScript::latin << VmTextRole::bodyMedium << "Poppins" << 400;
        QTest::newRow("la label large") << VmScript::latin << VmTextRole::labelLarge << "Poppins SemiBold" << 600;
        QTest::newRow("la label medium") << VmScript::latin << VmTextRole::labelMedium << "Poppins Medium" << 500;
        QTest::newRow("la display large") << VmScript::latin << VmTextRole::displayLarge << "Poppins ExtraBold" << 800;
        QTest::newRow("la headline large") << VmScript::latin << VmTextRole::headlineLarge << "Poppins" << 700;
    }
    void fontsResolveToTheBundledFaces()
    {
        QFETCH(VmScript, script);
        QFETCH(VmTextRole, role);
        QFETCH(QString, family);
        QFETCH(int, weight);
        const QFont font = VmFonts::font(VmTextSpec::of(script, role), script);
        // Describes the face Qt settled on. The font itself would only repeat the family that was
        // asked for.
        const QFontInfo info{font};
        QCOMPARE(info.family(), family);
        // The weight is looked up in the database by the style that was found, so a regular face
        // passed off as bold would not do. The Cairo row checks the family only.
        if (family.startsWith(u"Poppins"))
            QCOMPARE(QFontDatabase::weight(info.family(), info.styleName()), weight);
        // The shipped Cairo draws Latin letters too: Arabic text asks for it alone, Latin text falls
        // back on it for Arabic names.
        const QStringList families = font.families();
        if (script == VmScript::arabic) {
            // The whole list is compared, so a second family added for Arabic text would fail.
            QCOMPARE(families, QStringList{QStringLiteral("Cairo")});
        } else {
            // Only presence is checked, not order. That Poppins is the one used shows in the
            // resolved family above.
            QVERIFY(families.contains(QStringLiteral("Cairo")));
            QVERIFY(families.contains(QStringLiteral("Poppins")));
            QVERIFY(families.contains(QStringLiteral("Noto Sans Arabic")));
        }
    }

    void paletteFromTokens_data() { addBrightnessRows(); }
    void paletteFromTokens()
    {
        QFETCH(VmBrightness, brightness);
        const VmTheme theme = VmTheme::build(brightness, QStringLiteral("fr"));
        const VmColors& c = theme.colors();
        const QPalette& p = theme.palette();
        QCOMPARE(p.color(QPalette::Window), c.surface);
        QCOMPARE(p.color(QPalette::WindowText), c.text);
        QCOMPARE(p.color(QPalette::Text), c.text);
        QCOMPARE(p.color(QPalette::PlaceholderText), c.textMuted);
        QCOMPARE(p.color(QPalette::Link), c.link);
        // Written as fixed values because both rows expect the same: brand yellow with navy on it,
        // whatever the brightness.
        QCOMPARE(p.color(QPalette::Highlight).rgba(), QRgb{0xFFFDC218});
        QCOMPARE(p.color(QPalette::HighlightedText).rgba(), QRgb{0xFF16254F});
        QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), c.textMuted);
        // The shadow token is translucent, and the palette has to keep its alpha for the two to be
        // equal.
        QCOMPARE(p.color(QPalette::Shadow), c.shadowSmall.first().color);
        // Every role is ours: nothing of the platform's palette shows through.
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole has a number inside the range of the loop but stands for no brush.
            if (role == QPalette::NoRole)
                continue;
            // isBrushSet tells whether this palette was given the brush explicitly, so a colour
            // that Qt filled in by itself fails. The message is the number of the role.
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                QVERIFY2(p.isBrushSet(group, QPalette::ColorRole(role)), qPrintable(QString::number(role)));
        }
    }

    // The style sheet is built from the tokens of its brightness and the fonts of its script, and
    // Qt accepts it: a styled widget takes the card colours.
    void styleSheetFromTokens_data()
    {
        QTest::addColumn<VmBrightness>("brightness");
        QTest::addColumn<QString>("language");
        // Both sets run with Arabic, and each runs once more with a Latin language, so colours and
        // fonts are seen to vary independently.
        QTest::newRow("light ar") << VmBrightness::light << "ar";
        QTest::newRow("dark ar") << VmBrightness::dark << "ar";
        QTest::newRow("light fr") << VmBrightness::light << "fr";
        QTest::newRow("dark en") << VmBrightness::dark << "en";
    }
    void styleSheetFromTokens()
    {
        QFETCH(VmBrightness, brightness);
        QFETCH(QString, language);
        const VmTheme theme = VmTheme::build(brightness, language);
        const VmColors& c = theme.colors();
        const QString sheet = theme.styleSheet();
        // A percent sign would betray a place marker of QString::arg that was never filled. For
        // this check to hold, the sheet cannot use percentages either.
        QVERIFY(!sheet.contains(u'%'));
        // name() gives lower-case #rrggbb and the search minds case, so the sheet has to write its
        // colours in just that form.
        for (const QColor& token : {c.surface, c.surfaceLow, c.surfaceHigh, c.text, c.textMuted, c.outline,
                                    c.outlineVariant, c.link, c.focus, c.error})
            QVERIFY2(sheet.contains(token.name()), qPrintable(token.name()));
        const VmTheme other =
            VmTheme::build(brightness == VmBrightness::light ? VmBrightness::dark : VmBrightness::light, language);
        // surfaceLow is F4F6FB in one set and 16224A in the other, and neither value is used by a
        // token of the opposite set, so finding it would mean the sets were mixed.
        QVERIFY(!sheet.contains(other.colors().surfaceLow.name()));
        // Fonts of the script: the filled button's label large.
        const QString labelLarge = language == u"ar" ? QStringLiteral("font-family: \"Cairo\"")
                                                     : QStringLiteral("font-family: \"Poppins SemiBold\"");
        QVERIFY(sheet.contains(labelLarge));

        QWidget host;
        // Set on the host and not on the application, so the sheet reaches the card as its child
        // and ends with this test.
        host.setStyleSheet(sheet);
        host.setPalette(theme.palette());
        // Declared after the host, so it is destroyed first and leaves its parent before the host
        // deletes its remaining children.
        velmora::VmCardFrame card{&host};
        // No layout is involved, so the size is fixed by hand: (60, 30) is then the card's centre
        // and (60, 0) the middle of its top border.
        card.resize(120, 60);
        host.resize(200, 100);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage image = card.grab().toImage();
        QCOMPARE(QColor{image.pixel(60, 30)}, c.surfaceLow);
        QCOMPARE(QColor{image.pixel(60, 0)}, c.outlineVariant);
    }
};

// QTEST_MAIN creates the application object that fonts and widgets need. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ThemeTokensTest)
#include "theme_tokens_test.moc"
