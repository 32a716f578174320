#include "velmora_foundation/ui/held_column.h"

#include "velmora_foundation/ui/board_hold.h"

#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <utility>

namespace velmora {

HeldColumn::HeldColumn(QWidget* content, BoardHold* hold, QWidget* parent, Closing closing)
    : QWidget(parent), m_content(content), m_scroll(new QScrollArea(this)), m_hold(hold), m_closing(closing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strips take the height their width gives them (relayout), never their least height,
    // which their wrapping texts reckon for a far narrower column.
    m_scroll->setWidgetResizable(false);
    m_scroll->setWidget(content);
    content->installEventFilter(this);
    if (hold)
        connect(hold, &BoardHold::released, this, &HeldColumn::relayout);
    relayout();
}

void HeldColumn::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    relayout();
}

void HeldColumn::settle()
{
    relayout();
    if (QWidget* parent = parentWidget(); parent && parent->layout())
        parent->layout()->activate();
}

void HeldColumn::followNextHeight()
{
    // Taken at the layout request that the change of the strips posts.
    m_followNext = true;
}

void HeldColumn::showNextWhole()
{
    // Likewise.
    m_wholeNext = true;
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
    m_scroll->setGeometry(rect());
    relayout();
}

int HeldColumn::naturalHeight(int width) const
{
    return m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : m_content->sizeHint().height();
}

void HeldColumn::relayout()
{
    const bool follow = std::exchange(m_followNext, false);
    const bool whole = std::exchange(m_wholeNext, false);
    const bool held = !follow && m_hold && m_hold->isPointed();
    int w = width();
    int natural = naturalHeight(w);
    const bool overLimit = m_limit > 0 && natural > m_limit;
    const int wanted = overLimit ? m_limit : natural;
    // While the page is held the column never grows: a strip that arrives meanwhile waits below
    // its foot, out of sight. A strip that goes closes up at once, or keeps its room until the
    // pointer leaves. Only strips past the column's limit scroll, so only then is there a scroll
    // bar; one shown for a waiting strip would be drawn over the strips in sight.
    const int keptHeight = m_closing == Closing::atOnce ? qMin(m_height, wanted) : m_height;
    const int height = !held ? wanted : whole ? qMax(keptHeight, wanted) : keptHeight;
    if (held && height != wanted)
        m_hold->noteWaiting();
    const bool scrolls = overLimit && height >= m_limit;
    if (scrolls) {
        // Beside the scroll bar the strips are narrower, so taller.
        w -= m_scroll->verticalScrollBar()->sizeHint().width();
        natural = naturalHeight(w);
    }
    m_scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_content->resize(w, natural);
    if (height == m_height)
        return;
    m_height = height;
    updateGeometry();
}

} // namespace velmora
