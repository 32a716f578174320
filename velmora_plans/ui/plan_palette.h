#pragma once

#include <QColor>

class QWidget;

namespace velmora {

// The colours shared by the plan and offer screens, taken from the theme in force.
struct PlanPalette
{
    QColor accent;    // red 0xFFD93A2B
    QColor onAccent;  // white
    QColor surface;   // the theme's surface
    QColor text;      // the theme's text
    QColor muted;     // the theme's muted text
    QColor border;    // the theme's outline variant
    QColor brand;     // yellow 0xFFFDC218
    QColor onBrand;   // navy 0xFF16254F
    QColor brandSoft; // the theme's soft yellow
    QColor ink;       // navy 0xFF16254F
    QColor success;   // the theme's success

    friend bool operator==(const PlanPalette&, const PlanPalette&) = default;
};

// The palette of the theme in force for `widget`.
PlanPalette planPalette(const QWidget* widget);

} // namespace velmora
