/*
 * Runs the stored callback when a mouse release lands inside the enabled widget; an empty
 * std::function is skipped, since calling one throws.
 */
#include "velmora_restaurant/menu/ui/tap_area.h"

#include <QMouseEvent>

namespace velmora {

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void TapArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (isEnabled() && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

} // namespace velmora
