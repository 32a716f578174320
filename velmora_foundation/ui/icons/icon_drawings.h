#pragma once

#include "velmora_foundation/ui/icons/icon_name.h"

#include <QtGlobal>

class QColor;
class QPainter;

namespace velmora::icon_drawings {

// Each family draws its icons on the 24-unit grid of `painter` (already scaled and mirrored) in
// `color`, and answers false for an icon it does not hold. `side` is the size in pixels the icon
// is shown at, for the few drawings whose strokes keep a least width.

// The outlined icons: one round pen of 1.8 units, with a few solid parts.
bool drawOutline(QPainter& painter, IconName name, const QColor& color);
// The icons of the order screens and the printers: a round pen of 2 units.
bool drawOrder(QPainter& painter, IconName name, const QColor& color);
// The solid and framed icons of the banners, pictures and map.
bool drawSolid(QPainter& painter, IconName name, const QColor& color, qreal side);

} // namespace velmora::icon_drawings
