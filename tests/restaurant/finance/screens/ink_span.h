#pragma once

#include "tests/support/screens.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <optional>
#include <utility>

namespace velmora::test {

// How far a text's ink may stay from the edge it is aligned to: the glyphs' own side bearings.
inline constexpr int kInkBearing = 5;

// The leftmost and rightmost columns of `area` in `image` holding ink: a pixel that stands apart
// from the colour drawn most in the area. None when the area is blank. Tells on which side a text
// or a mark was drawn, whatever the font.
inline std::optional<std::pair<int, int>> inkColumns(const QImage& image, const QRect& area)
{
    const QColor ground = screen_checks::groundAndInk(image, area).first;
    const QRect inside = area.intersected(image.rect());
    std::optional<std::pair<int, int>> span;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (VmColors::contrastRatio(ground, QColor(image.pixel(x, y) | 0xFF000000u)) < 1.5)
                continue;
            span = span ? std::pair{span->first, x} : std::pair{x, x};
            break;
        }
    }
    return span;
}

// Where `widget` lies in `root`.
inline QRect areaIn(const QWidget* root, const QWidget* widget)
{
    return QRect(widget->mapTo(root, QPoint()), widget->size());
}

// The ink columns of `widget` in `picture`, a picture of `root`.
inline std::optional<std::pair<int, int>> inkOf(const QImage& picture, const QWidget* root, const QWidget* widget)
{
    return inkColumns(picture, areaIn(root, widget));
}

} // namespace velmora::test
