/*
 * Measures what a widget tree repaints and how long its window's frames take, by filtering the
 * application's events. Frame requests for the root's window are delivered and timed inside the
 * filter, and the paint events they cause come back through the same filter to be counted. Figures
 * add up until they are reset.
 */
#include "benchmarks/support/paint_watch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QPaintEvent>
#include <QWidget>

namespace velmora::bench {

PaintWatch::PaintWatch(QWidget* root) : m_root(root)
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintWatch::~PaintWatch()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void PaintWatch::reset()
{
    m_widgets = 0;
    m_painted = QRegion();
    m_frameMs = 0;
}

double PaintWatch::share() const
{
    const double whole = double(m_root->width()) * m_root->height();
    double painted = 0;
    // The rectangles of a region do not overlap, so an area painted twice counts once: a quarter
    // of the root repainted two times still gives 0.25.
    for (const QRect& rect : m_painted)
        painted += double(rect.width()) * rect.height();
    return whole > 0 ? painted / whole : 0;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    // A frame of the window: delivered here, whole, and timed.
    if (event->type() == QEvent::UpdateRequest && !m_inFrame && watched == m_root->window()->windowHandle()) {
        // Sending the event runs this filter again; the flag lets that second pass through to the
        // window instead of recursing without end.
        m_inFrame = true;
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::sendEvent(watched, event);
        m_frameMs += clock.nsecsElapsed() / 1e6;
        m_inFrame = false;
        // The window has already had the event, so it is stopped here to avoid a second delivery.
        return true;
    }
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == m_root || m_root->isAncestorOf(widget)) {
            // Counts paint events, so a widget painted twice adds two.
            ++m_widgets;
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            m_painted += region.translated(widget->mapTo(m_root, QPoint())) & m_root->rect();
        }
    }
    return false;
}

void deliverFrame(QWidget* window)
{
    // Posted work, such as pending layouts, goes first so that the frame shows its result.
    QCoreApplication::sendPostedEvents();
    if (QWindow* handle = window->window()->windowHandle()) {
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(handle, &update);
    }
}

} // namespace velmora::bench
