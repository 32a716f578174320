/*
 * Freezes what lists show while the pointer is over an area and the hand is active. The HoverWatch
 * reports the pointer through setPointed(), the application-wide event filter reports the hand
 * through stir(), and a timer runs checkRest() to notice when the hand has stopped. Both ways out
 * of a hold lead to end(), which emits released() so that listeners call show() again and get the
 * current items. The clock is shared by all instances.
 */
#include "velmora_foundation/ui/board_hold.h"

#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/ui/hover_watch.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace velmora {

namespace {

const Clock* g_clock = nullptr;

} // namespace

BoardHold::BoardHold(QObject* parent) : QObject(parent)
{
    m_restTimer.setInterval(restCheck);
    connect(&m_restTimer, &QTimer::timeout, this, &BoardHold::checkRest);
}

// The clock is borrowed: it has to stay alive until another one, or nullptr, is set.
void BoardHold::setClock(const Clock* clock)
{
    g_clock = clock;
}

qint64 BoardHold::nowMs()
{
    return (g_clock ? *g_clock : Clock::system()).nowMs();
}

void BoardHold::watch(QWidget* area)
{
    m_area = area;
    // The callback goes through a guarded pointer, so a report that comes after this object is
    // destroyed does nothing.
    QPointer<BoardHold> self(this);
    m_watch = new HoverWatch(area, [self](bool over) {
        if (self)
            self->setPointed(over);
    });
    // The hand's moves, presses and touches reach the window whichever widget takes them.
    QCoreApplication::instance()->installEventFilter(this);
}

bool BoardHold::isPointed()
{
    if (m_watch)
        m_watch->check();
    // The timer looks only every 250 ms; checking here as well makes the answer right at the
    // moment of asking.
    checkRest();
    return m_over && !m_rested;
}

void BoardHold::setPointed(bool pointed)
{
    if (pointed == m_over)
        return;
    m_over = pointed;
    if (pointed) {
        m_rested = false;
        m_stirredAt = nowMs();
        m_restTimer.start();
        return;
    }
    m_restTimer.stop();
    // A hold that ended as the hand rested has shown what waited already.
    if (!std::exchange(m_rested, false))
        end();
}

void BoardHold::stir()
{
    m_stirredAt = nowMs();
    if (m_over && m_rested) {
        m_rested = false;
        m_restTimer.start();
    }
}

void BoardHold::noteWaiting()
{
    if (m_over && !m_rested)
        m_waiting = true;
}

bool BoardHold::isSettling() const
{
    return nowMs() < m_settledAt;
}

void BoardHold::checkRest()
{
    // With the last stir at 10000, a check at 12999 leaves the hold on and one at 13000 ends it.
    if (!m_over || m_rested || nowMs() - m_stirredAt < handRests.count())
        return;
    // Set before end(), so that a listener of released() that calls show() already finds the hold
    // over.
    m_rested = true;
    m_restTimer.stop();
    end();
}

void BoardHold::end()
{
    // Settling starts only if something waited, and before the signal, so it is already on while
    // listeners change the board. A hold ended at 20000 refuses presses up to 20499.
    if (std::exchange(m_waiting, false))
        m_settledAt = nowMs() + settling.count();
    emit released();
}

bool BoardHold::inWindow(const QObject* object) const
{
    if (!m_area)
        return false;
    const QWidget* top = m_area->window();
    if (object->isWidgetType())
        return static_cast<const QWidget*>(object)->window() == top;
    return object == top->windowHandle();
}

bool BoardHold::inArea(const QObject* object) const
{
    if (!m_area || !object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return widget == m_area || m_area->isAncestorOf(widget);
}

bool BoardHold::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        // A move that goes nowhere (one the window system repeats) is no hand's.
        const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
        // Positions are global, so one move delivered to the window and then to its widgets stirs
        // only once.
        if (at != m_lastMove && inWindow(watched)) {
            m_lastMove = at;
            stir();
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!inWindow(watched))
            break;
        stir();
        // What came a moment ago takes no press, nor the release that ends it.
        if (isSettling() && inArea(watched)) {
            // Only a widget's press gets here, since inArea() refuses the window object. Returning
            // true stops the press before the widget sees it.
            m_pressKept = true;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (!inWindow(watched))
            break;
        stir();
        // The window hands the release on to the widget pressed.
        if (m_pressKept && watched->isWidgetType()) {
            // The flag is cleared at the first widget of the window that gets the release, even
            // one outside the area, so it cannot swallow a later release.
            m_pressKept = false;
            if (inArea(watched))
                return true;
        }
        break;
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        if (inWindow(watched))
            stir();
        break;
    default:
        break;
    }
    return false;
}

BoardHold::Shown BoardHold::show(const QString& list, const QStringList& wanted)
{
    // Asked first: a pointer found gone releases the board, and those who hear it may show lists.
    const bool pointed = isPointed();
    const auto before = m_shown.constFind(list);
    // Only this branch writes m_shown. During a hold every call therefore compares with the same
    // stored list, and changes add up against what the user sees.
    if (!pointed || before == m_shown.cend()) {
        m_shown.insert(list, wanted);
        return {wanted, {}, 0};
    }
    // With A, B, C stored and B, C, D wanted, the keys stay A, B, C, gone holds A and waiting is
    // 1.
    Shown shown{*before, {}, 0};
    const QSet<QString> now(wanted.cbegin(), wanted.cend());
    const QSet<QString> standing(shown.keys.cbegin(), shown.keys.cend());
    for (const QString& key : shown.keys) {
        if (!now.contains(key))
            shown.gone.insert(key);
    }
    for (const QString& key : wanted) {
        if (!standing.contains(key))
            ++shown.waiting;
    }
    if (shown.waiting > 0 || !shown.gone.isEmpty())
        noteWaiting();
    return shown;
}

void BoardHold::forget()
{
    m_shown.clear();
}

} // namespace velmora
