#include "velmora_restaurant/stock/ui/visible_scroll.h"

#include "velmora_foundation/ui/fitted_scroll.h"

#include <QEvent>
#include <QScrollBar>

namespace velmora {

VisibleScroll::VisibleScroll(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    fitToWidth(this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setObjectName(QStringLiteral("visible-scrollbar"));
    setWidget(content);
    keepRoom();
}

void VisibleScroll::changeEvent(QEvent* event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        keepRoom();
}

void VisibleScroll::keepRoom()
{
    // The content's own margins are not mirrored: the free side is chosen for the direction.
    if (QWidget* content = widget()) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        content->setContentsMargins(rtl ? endRoom : 0, 0, rtl ? 0 : endRoom, 0);
    }
}

} // namespace velmora
