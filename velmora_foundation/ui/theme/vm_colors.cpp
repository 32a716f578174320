/*
 * Holds the two colour sets and the arithmetic that judges one colour against another. Each set is
 * built at the first call for it and shared by reference for the rest of the run. readableOn()
 * takes its dark candidate from the dark set whichever set is in force, so a change of that set's
 * surface also moves text colours chosen under the light one.
 */
#include "velmora_foundation/ui/theme/vm_colors.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

QColor argb(QRgb value)
{
    // fromRgba keeps the alpha byte, which QColor's constructor from a QRgb drops: 0x1416254F
    // stays at alpha 20 of 255.
    return QColor::fromRgba(value);
}

VmShadow shadow(QRgb color, qreal dx, qreal dy, qreal blur)
{
    return VmShadow{argb(color), QPointF{dx, dy}, blur, 0};
}

double luminance(const QColor& color)
{
    // Undoes the sRGB curve, so that the weights below apply to linear light; near-black channels
    // take the straight branch.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // Alpha takes no part: a translucent colour is judged as if it were opaque.
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

double VmColors::contrastRatio(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor VmColors::readableOn(const QColor& background)
{
    const QColor light = Qt::white;
    const QColor dark = VmColors::dark().surface;
    // A tie goes to white. On the brand yellow, white reaches about 1.6:1 and the dark surface
    // about 10.9:1, so the dark one is returned.
    return contrastRatio(light, background) >= contrastRatio(dark, background) ? light : dark;
}

const VmColors& VmColors::light()
{
    static const VmColors colors{
        .brand = argb(0xFFFDC218),
        .brandSoft = argb(0xFFFEE396),
        .navy = argb(0xFF16254F),
        .navy2 = argb(0xFF203A7E),
        .chartNavy = argb(0xFF203A7E),
        .text = argb(0xFF16254F),
        .textMuted = argb(0xFF4C5B85),
        .link = argb(0xFF0068E8),
        .surface = argb(0xFFFFFFFF),
        .surfaceLow = argb(0xFFF4F6FB),
        .surfaceHigh = argb(0xFFE7ECF7),
        .outlineVariant = argb(0xFFD9DFEE),
        .outline = argb(0xFF6B7BAB),
        .success = argb(0xFF0B6E4F),
        .warning = argb(0xFF8A5300),
        .error = argb(0xFFB3261E),
        .onError = argb(0xFFFFFFFF),
        .accent = argb(0xFFD93A2B),
        .onAccent = argb(0xFFFFFFFF),
        .accentText = argb(0xFFD93A2B),
        .focus = argb(0xFF0068E8),
        .shadowSmall = {shadow(0x1416254F, 0, 1, 2)},
        .shadowLarge = {shadow(0x2416254F, 0, 8, 24)},
    };
    return colors;
}

const VmColors& VmColors::dark()
{
    static const VmColors colors{
        .brand = argb(0xFFFDC218),
        .brandSoft = argb(0xFF3A3216),
        .navy = argb(0xFF16254F),
        .navy2 = argb(0xFF203A7E),
        // The brand navy is lost on a dark card: a light periwinkle reads there (6:1), apart
        // from the links' blue.
        .chartNavy = argb(0xFF7B93E8),
        .text = argb(0xFFF3F6FF),
        .textMuted = argb(0xFFA9B6DA),
        .link = argb(0xFF5AA9FF),
        .surface = argb(0xFF0E1730),
        .surfaceLow = argb(0xFF16224A),
        .surfaceHigh = argb(0xFF1E2D5E),
        .outlineVariant = argb(0xFF2C3A6B),
        .outline = argb(0xFF7C8CC0),
        .success = argb(0xFF4ADE9A),
        .warning = argb(0xFFFDC218),
        .error = argb(0xFFFF8A80),
        .onError = argb(0xFF0E1730),
        .accent = argb(0xFFD93A2B),
        .onAccent = argb(0xFFFFFFFF),
        // The accent red reads 3.9:1 on the dark card: small words in it take a lighter red.
        .accentText = argb(0xFFFF6B5B),
        .focus = argb(0xFF5AA9FF),
        .shadowSmall = {shadow(0x66000000, 0, 1, 2)},
        .shadowLarge = {shadow(0x80000000, 0, 8, 24)},
    };
    return colors;
}

} // namespace velmora
