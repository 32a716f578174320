#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

namespace velmora {

// One drop shadow: colour, offset, blur radius and spread, in logical pixels.
struct VmShadow
{
    QColor color;
    QPointF offset;
    qreal blurRadius{0};
    qreal spread{0};

    bool operator==(const VmShadow&) const = default;
};

// The application's colour and shadow tokens. There are exactly two sets, light() and dark();
// views read the set in force with vm() (vm_theme_context.h).
struct VmColors
{
    QColor brand;          // brand yellow
    QColor brandSoft;      // soft yellow
    QColor navy;           // navy
    QColor navy2;          // second navy
    QColor chartNavy;      // the navy of chart marks (lines, slices) on a card
    QColor text;           // main text
    QColor textMuted;      // secondary text
    QColor link;           // links and text buttons
    QColor surface;        // page surface
    QColor surfaceLow;     // cards, inputs, chips
    QColor surfaceHigh;    // raised or disabled areas
    QColor outlineVariant; // light borders, dividers
    QColor outline;        // borders of inputs and outlined buttons
    QColor success;
    QColor warning;
    QColor error;
    QColor onError;    // content on `error`
    QColor accent;     // accent red
    QColor onAccent;   // content on `accent`
    QColor accentText; // words in the accent red on a card: the accent itself where it reads there
    QColor focus;      // focus ring of inputs

    QList<VmShadow> shadowSmall;
    QList<VmShadow> shadowLarge;

    static const VmColors& light();
    static const VmColors& dark();

    // How far apart two colours are for reading: from 1 (the same) to 21 (black on white), by the
    // relative luminance of each.
    static double contrastRatio(const QColor& a, const QColor& b);
    // The text colour to write on `background`: white, or the darkest colour of the sets,
    // whichever reads better on it.
    static QColor readableOn(const QColor& background);

    bool operator==(const VmColors&) const = default;
};

} // namespace velmora
