/*
 * Keeps opened pages in a stack whose index 0 is the base view and whose last index is the page on
 * top. push appends a page and pop takes one out, and both then show the last one. Once shown, the
 * navigator also filters its window's events, so that a close can be held back while an opened
 * page has work to settle.
 */
#include "velmora_foundation/ui/navigator.h"

#include "velmora_foundation/core/tasks/completion.h"
#include "velmora_foundation/ui/titled_page.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace velmora {

namespace {

// Taken by value: the completion has to outlive closed(), which returns before the page is gone.
QCoro::Task<> waitUntilGone(Completion<bool> gone)
{
    auto waiting = gone.wait();
    co_await std::move(waiting);
}

} // namespace

Navigator::Navigator(QWidget* base, QWidget* parent) : ShownPageStack(parent)
{
    setObjectName("navigator");
    if (base)
        addWidget(base);
}

Navigator* Navigator::of(const QWidget* widget)
{
    // The search starts at the widget itself, which is why pop passes the page's parent: a page
    // that is a navigator would otherwise find itself.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(w)))
            return navigator;
    }
    return nullptr;
}

void Navigator::push(QWidget* from, QWidget* page)
{
    Navigator* navigator = of(from);
    if (!navigator) {
        page->setParent(nullptr);
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->show();
        return;
    }
    navigator->addWidget(page);
    navigator->setCurrentWidget(page);
}

void Navigator::pop(QWidget* page)
{
    if (!page)
        return;
    Navigator* navigator = of(page->parentWidget());
    // Index 0 is the base and -1 a page not in this stack; neither is taken out here.
    if (navigator && navigator->indexOf(page) > 0) {
        navigator->removeWidget(page);
        navigator->setCurrentIndex(navigator->count() - 1);
    }
    page->hide();
    // Deleted later because pop may be called from one of the page's own handlers. A task from
    // closed() therefore completes after pop has returned, not during it.
    page->deleteLater();
}

QCoro::Task<> Navigator::closed(QWidget* page)
{
    Completion<bool> gone;
    auto resolve = gone.resolver();
    if (page)
        QObject::connect(page, &QObject::destroyed, page, [resolve] { resolve(true); });
    else
        resolve(true);
    return waitUntilGone(std::move(gone));
}

int Navigator::depth() const
{
    return count() - 1;
}

QWidget* Navigator::top() const
{
    return currentWidget();
}

void Navigator::showEvent(QShowEvent* event)
{
    ShownPageStack::showEvent(event);
    // The window is known once shown; a navigator moved into another window follows it.
    if (window() == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window();
    m_window->installEventFilter(this);
}

bool Navigator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::Close)
        return ShownPageStack::eventFilter(watched, event);
    // The page on top first: it is the one in view.
    for (int index = count() - 1; index > 0; --index) {
        auto* page = qobject_cast<TitledPage*>(widget(index));
        if (!page || !page->holdsWork())
            continue;
        // Returning true keeps the event from the window, and ignoring it tells QWidget::close
        // that the close was refused.
        event->ignore();
        // The later close passes through this filter again, so pages holding work are asked one by
        // one from the top down.
        QPointer<QWidget> closing = m_window;
        // Closed again after the answer, once this close is over.
        page->leaveThen([closing] {
            if (closing)
                QTimer::singleShot(0, closing, &QWidget::close);
        });
        return true;
    }
    return ShownPageStack::eventFilter(watched, event);
}

} // namespace velmora
