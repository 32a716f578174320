#include "velmora_foundation/ui/hover_watch.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace velmora {

HoverWatch::HoverWatch(QWidget* area, std::function<void(bool over)> report)
    : QObject(area), m_area(area), m_report(std::move(report)), m_restingAt(QCursor::pos())
{
    area->installEventFilter(this);
    // Pointer moves reach the window whether or not a widget tracks them.
    QCoreApplication::instance()->installEventFilter(this);
}

bool HoverWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
    case QEvent::Hide:
        if (watched == m_area)
            setOver(false);
        break;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QWidget* top = m_area->window();
        if (!m_area->isVisible() || !top->windowHandle() || watched != top->windowHandle())
            break;
        // A window shown under a pointer at rest is told of the pointer as if it had moved there.
        const QPoint global = move->globalPosition().toPoint();
        if (global == m_restingAt)
            break;
        m_restingAt = global;
        setOver(m_area->rect().contains(m_area->mapFrom(top, move->position().toPoint())));
        break;
    }
    default:
        break;
    }
    return false;
}

void HoverWatch::setOver(bool over)
{
    if (over == m_over)
        return;
    m_over = over;
    m_report(over);
}

} // namespace velmora
