#include "velmora_foundation/ui/lazy_rows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace velmora {

LazyRows::LazyRows(QWidget* list, Add add) : QObject{list}, m_list{list}, m_add{std::move(add)}
{
    m_list->installEventFilter(this);
}

void LazyRows::setCount(int count)
{
    m_count = std::max(0, count);
    m_made = std::min(m_made, m_count);
    makeUpTo(std::min(m_count, std::max(m_made, batch)));
    checkSoon();
}

void LazyRows::makeUpTo(int end)
{
    end = std::min(end, m_count);
    while (m_made < end) {
        // Counted first: an entry that adds more of the list (its group's title) sees itself made.
        const int index = m_made++;
        m_add(index);
    }
}

bool LazyRows::eventFilter(QObject* watched, QEvent* event)
{
    // The list shown or grown, or the window made taller: the end may be near again.
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
        checkSoon();
    return QObject::eventFilter(watched, event);
}

void LazyRows::checkSoon()
{
    if (m_made >= m_count || m_checkPending)
        return;
    m_checkPending = true;
    // After the layouts that the last rows asked for: the list's height is then its real one.
    QTimer::singleShot(0, this, &LazyRows::check);
}

QScrollArea* LazyRows::area()
{
    if (m_area)
        return m_area;
    for (QWidget* up = m_list->parentWidget(); up; up = up->parentWidget()) {
        if (auto* found = qobject_cast<QScrollArea*>(up)) {
            m_area = found;
            connect(found->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyRows::checkSoon);
            connect(found->verticalScrollBar(), &QScrollBar::rangeChanged, this, &LazyRows::checkSoon);
            found->viewport()->installEventFilter(this);
            break;
        }
    }
    return m_area;
}

void LazyRows::check()
{
    m_checkPending = false;
    if (m_made >= m_count || !m_list->isVisible())
        return;
    QScrollArea* scroll = area();
    if (!scroll)
        return;
    QWidget* viewport = scroll->viewport();
    if (!viewport->isAncestorOf(m_list))
        return;
    // The rows last made laid out first, or the list would still look short.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Within a screen of the end: the next batch, before the user reaches it.
    const int end = m_list->mapTo(viewport, QPoint(0, m_list->height())).y();
    if (end <= 2 * viewport->height()) {
        makeUpTo(std::min(m_count, m_made + batch));
        checkSoon();
    }
}

} // namespace velmora
