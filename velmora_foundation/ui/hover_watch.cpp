#include "velmora_foundation/ui/hover_watch.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

HoverWatch::HoverWatch(QWidget* area, std::function<void(bool over)> report)
    : QObject(area), m_report(std::move(report))
{
    area->installEventFilter(this);
}

bool HoverWatch::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_report(true);
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        m_report(false);
        break;
    default:
        break;
    }
    return false;
}

} // namespace velmora
