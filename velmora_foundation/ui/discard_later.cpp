/*
 * Hides and detaches a widget, then queues its deletion; null does nothing.
 */
#include "velmora_foundation/ui/discard_later.h"

#include <QWidget>

namespace velmora {

void discardLater(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace velmora
