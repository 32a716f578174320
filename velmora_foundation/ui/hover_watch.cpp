#include "velmora_foundation/ui/hover_watch.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace velmora {

HoverWatch::HoverWatch(QWidget* area, std::function<void(bool over)> report)
    : QObject(area), m_area(area), m_report(std::move(report))
{
    area->installEventFilter(this);
    // Pointer moves reach the window whether or not a widget tracks them.
    QCoreApplication::instance()->installEventFilter(this);
}

bool HoverWatch::check()
{
    setOver(reaches(QCursor::pos(), false));
    return m_over;
}

bool HoverWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Hide:
        if (watched == m_area)
            setOver(false);
        break;
    // A window's activation and blocking reach every widget in it; an area that grows, shrinks or
    // moves under a pointer at rest may now be under it, or no longer.
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::WindowActivate:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        if (watched == m_area)
            check();
        break;
    case QEvent::MouseMove: {
        if (!m_area->isVisible() || watched != m_area->window()->windowHandle())
            break;
        const auto* move = static_cast<QMouseEvent*>(event);
        setOver(reaches(move->globalPosition().toPoint(), true));
        break;
    }
    default:
        break;
    }
    return false;
}

bool HoverWatch::reaches(QPoint global, bool windowHit) const
{
    if (!m_area->isVisible())
        return false;
    // A popup or a modal dialog takes the next press, wherever the pointer is.
    QWidget* top = m_area->window();
    if (QApplication::activePopupWidget())
        return false;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != top)
        return false;
    const QPoint local = top->mapFromGlobal(global);
    if (!top->rect().contains(local))
        return false;
    // Another window there, ours or another program's, takes the press. Only a point on a screen
    // tells: elsewhere the window is all there is to go by.
    if (!windowHit && QGuiApplication::screenAt(global) && QGuiApplication::topLevelAt(global) != top->windowHandle())
        return false;
    // A widget of the window drawn over the area (a floating bar) takes the press too.
    const QWidget* under = top->childAt(local);
    if (!under)
        return m_area == top;
    return under == m_area || m_area->isAncestorOf(under);
}

void HoverWatch::setOver(bool over)
{
    if (over == m_over)
        return;
    m_over = over;
    m_report(over);
}

} // namespace velmora
