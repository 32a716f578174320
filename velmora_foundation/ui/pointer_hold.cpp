/*
 * Tracks the pointer over one widget by filtering the mouse events of the window it lies in, and
 * signals when the hold ends. A mouse event inside the area restarts the rest timer and marks a
 * hold; one outside ends it. The timer, the window's Leave and the area's Hide also end in
 * release(), which emits at most once per hold.
 */
#include "velmora_foundation/ui/pointer_hold.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace velmora {

PointerHold::PointerHold(QWidget* area, int rest) : QObject(area), m_area(area), m_rest(new QTimer(this))
{
    m_rest->setSingleShot(true);
    m_rest->setInterval(rest);
    connect(m_rest, &QTimer::timeout, this, [this] {
        // A button held down keeps the hold however long it takes.
        if (m_pressed && pointerInside())
            m_rest->start();
        else
            release();
    });
    area->installEventFilter(this);
    watchWindow();
}

bool PointerHold::pointerInside() const
{
    // The position is unknown until the first mouse event and again after Leave. It is kept in
    // global coordinates and mapped at each call, so an area that moves under a still pointer gets
    // a fresh answer.
    if (!m_known || !m_area || !m_area->isVisible())
        return false;
    return m_area->rect().contains(m_area->mapFromGlobal(m_pointer).toPoint());
}

bool PointerHold::isHeld() const
{
    return pointerInside() && (m_pressed || m_rest->isActive());
}

void PointerHold::watchWindow()
{
    // The native window may not exist yet at construction, so Show calls this again; the filter
    // also moves along when the area has come into another window.
    QWindow* window = m_area ? m_area->window()->windowHandle() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

void PointerHold::release()
{
    if (!m_wasHeld)
        return;
    // Cleared before the signal, so a slot that leads back here does not emit a second time.
    m_wasHeld = false;
    emit released();
}

bool PointerHold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area) {
        if (event->type() == QEvent::Show)
            watchWindow();
        else if (event->type() == QEvent::Hide)
            release();
        return false;
    }
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_pointer = mouse->globalPosition();
        m_known = true;
        // On a release, buttons() no longer includes the button let go, so this turns false when
        // the last one comes up.
        m_pressed = mouse->buttons() != Qt::NoButton;
        if (pointerInside()) {
            m_rest->start();
            m_wasHeld = true;
        } else {
            m_rest->stop();
            release();
        }
        break;
    }
    case QEvent::Leave:
        m_known = false;
        m_pressed = false;
        m_rest->stop();
        release();
        break;
    default:
        break;
    }
    return false;
}

} // namespace velmora
