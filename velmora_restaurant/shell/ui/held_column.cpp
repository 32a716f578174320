/*
 * Gives its content the full width and its natural height, and reports a height of its own to the
 * layout around it. relayout() alone writes that height, and while the board is pointed at it
 * keeps the old one, whether the content grew or shrank; the hold's release runs it again.
 */
#include "velmora_restaurant/shell/ui/held_column.h"

#include "velmora_restaurant/orders/state/board_hold.h"

#include <QEvent>
#include <QResizeEvent>

namespace velmora {

HeldColumn::HeldColumn(QWidget* content, BoardHold* hold, QWidget* parent)
    : QWidget(parent), m_content(content), m_hold(hold)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    content->setParent(this);
    content->installEventFilter(this);
    if (hold)
        connect(hold, &BoardHold::released, this, &HeldColumn::relayout);
    relayout();
}

QSize HeldColumn::sizeHint() const
{
    return {m_content->sizeHint().width(), m_height};
}

QSize HeldColumn::minimumSizeHint() const
{
    return {0, m_height};
}

bool HeldColumn::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

bool HeldColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        relayout();
    return false;
}

void HeldColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void HeldColumn::relayout()
{
    const int w = width();
    const int natural = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    // The content gets its natural height even when the column keeps its old one; the part beyond
    // the column's foot is clipped meanwhile.
    m_content->setGeometry(0, 0, w, natural);
    // An unchanged height stops here, so the resize that updateGeometry() leads to does not ask
    // for another.
    if (natural == m_height || (m_hold && m_hold->isPointed()))
        return;
    m_height = natural;
    updateGeometry();
}

} // namespace velmora
