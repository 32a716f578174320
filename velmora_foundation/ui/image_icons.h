#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace velmora {

// The few line icons of the picture views, drawn with the painter so they take any colour and
// stay sharp at any scale. Each fills a square `box` the way a 24-pixel icon fills its 24 pixels.
class ImageIcons
{
public:
    // An outlined picture frame with a sun and a hill: a picture that could not be shown.
    static void paintImage(QPainter& painter, const QRectF& box, const QColor& color);
    // A cross: remove.
    static void paintClose(QPainter& painter, const QRectF& box, const QColor& color);
    // A camera with a plus at its top corner: add a photo.
    static void paintAddPhoto(QPainter& painter, const QRectF& box, const QColor& color);
};

} // namespace velmora
