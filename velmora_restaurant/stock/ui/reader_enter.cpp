/*
 * Turns Enter in a line edit into a callback. A filter installed on the field consumes both the
 * shortcut query and the key press, and runs the callback on the press alone, so one stroke counts
 * once.
 */
#include "velmora_restaurant/stock/ui/reader_enter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace velmora {

namespace {

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ReaderEnter::ReaderEnter(QLineEdit* field, std::function<void()> onEnter)
    : QObject(field), m_onEnter(std::move(onEnter))
{
}

void ReaderEnter::install(QLineEdit* field, std::function<void()> onEnter)
{
    // The field is the filter's parent, so the filter is deleted with it and the caller has
    // nothing to keep.
    field->installEventFilter(new ReaderEnter(field, std::move(onEnter)));
}

bool ReaderEnter::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnter(event))
        return QObject::eventFilter(watched, event);
    event->accept();
    // Claimed before any shortcut of the window sees it; the key press itself comes next.
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    if (m_onEnter)
        m_onEnter();
    return true;
}

} // namespace velmora
