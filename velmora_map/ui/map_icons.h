#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace velmora {

// The picker's few icons, drawn in the caller's colours so they follow light and dark themes.
struct MapIcons
{
    // A map pin whose tip is at the bottom centre of the square.
    static QPixmap pin(const QColor& color, int size);
    static QIcon search(const QColor& color);
    // An arrow pointing forward: right, or left when `rightToLeft`.
    static QIcon forward(const QColor& color, bool rightToLeft);
    // An arrow pointing back: left, or right when `rightToLeft`.
    static QIcon back(const QColor& color, bool rightToLeft);
    static QIcon myLocation(const QColor& color);
    static QIcon edit(const QColor& color);
};

} // namespace velmora
