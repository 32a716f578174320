#include "velmora_foundation/ui/fitted_scroll.h"

#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmora {

QScrollArea* fittedScroll(QWidget* parent, Qt::ScrollBarPolicy across)
{
    auto* scroll = new QScrollArea(parent);
    fitToWidth(scroll, across);
    return scroll;
}

void fitToWidth(QScrollArea* scroll, Qt::ScrollBarPolicy across)
{
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(across);
}

QScrollArea* fillWithScroll(QWidget* owner, Qt::ScrollBarPolicy across)
{
    QVBoxLayout* outer = flushColumn(owner, 0);
    QScrollArea* scroll = fittedScroll(owner, across);
    outer->addWidget(scroll);
    return scroll;
}

QVBoxLayout* scrolledColumn(QScrollArea* scroll, const QMargins& margins, int spacing)
{
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    scroll->setWidget(content);
    return column;
}

void replaceScrolled(QScrollArea* scroll, QWidget* content)
{
    // The page drawn again (after a save, a refusal, a reload) keeps the place the user scrolled to.
    const int kept = scroll->verticalScrollBar()->value();
    if (QWidget* old = scroll->takeWidget())
        discardLater(old);
    // A page of wrapped rows gives as its least height the sum of its rows' heights at their
    // narrowest, and the scroll area never makes it lower than that: the room its rows do not take
    // at the page's real width went to whatever in it could grow, a tall empty band on a report.
    // Without a least height, the scroll area makes it as high as its width needs.
    if (content->hasHeightForWidth())
        content->setSizePolicy(content->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    scroll->setWidget(content);
    if (kept > 0)
        scroll->verticalScrollBar()->setValue(kept);
}

} // namespace velmora
