#pragma once

#include "tests/support/screens.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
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

// The columns of a button's face where its icon and where its label are drawn: the icon, named
// `icon`, is given to the button in pure green to tell its ink from the label's. Inside the
// rounded corners.
struct IconAndLabel
{
    std::pair<int, int> icon;
    std::pair<int, int> label;
    // The room between them, whichever comes first.
    int gap() const { return std::max(icon.first - label.second, label.first - icon.second); }
    int middle() const { return (std::min(icon.first, label.first) + std::max(icon.second, label.second)) / 2; }
};
inline std::optional<IconAndLabel> iconAndLabel(QPushButton* button, IconName icon)
{
    button->setIcon(Icons::icon(icon, Qt::green));
    // On the card's colour: an outlined button draws no background of its own. Grabbed as the
    // screen shows it (drawn into an image of its own, a widget's painter takes the widget's
    // direction instead of the application's).
    QImage face(button->size(), QImage::Format_RGB32);
    face.fill(vm(button).surface);
    QPainter(&face).drawPixmap(0, 0, button->grab());
    const QRect inside = face.rect().adjusted(14, 6, -14, -6);
    const QColor ground(face.pixel(inside.center().x(), inside.top()));
    std::optional<std::pair<int, int>> drawnIcon;
    std::optional<std::pair<int, int>> drawnLabel;
    const auto widen = [](std::optional<std::pair<int, int>>& span, int x) {
        span = span ? std::pair{std::min(span->first, x), std::max(span->second, x)} : std::pair{x, x};
    };
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const QColor pixel(face.pixel(x, y));
            if (pixel.green() > 180 && pixel.red() < 80 && pixel.blue() < 80)
                widen(drawnIcon, x);
            else if (VmColors::contrastRatio(ground, pixel) > 3)
                widen(drawnLabel, x);
        }
    }
    if (!drawnIcon || !drawnLabel)
        return std::nullopt;
    return IconAndLabel{*drawnIcon, *drawnLabel};
}

} // namespace velmora::test
