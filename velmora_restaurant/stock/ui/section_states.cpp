#include "velmora_restaurant/stock/ui/section_states.h"

#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_restaurant/stock/ui/stock_message.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

SectionStates SectionStates::fill(QWidget* owner, const QString& loadingKey)
{
    SectionStates states;
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    states.m_stack = new QStackedWidget(owner);
    outer->addWidget(states.m_stack);

    states.m_loading = new QWidget(states.m_stack);
    states.m_loading->setObjectName(loadingKey);
    auto* waiting = new QVBoxLayout(states.m_loading);
    waiting->addStretch();
    waiting->addWidget(new ProgressSpinner(36, 3.5, states.m_loading), 0, Qt::AlignCenter);
    waiting->addStretch();
    states.m_stack->addWidget(states.m_loading);

    states.m_messageHolder = new QWidget(states.m_stack);
    new QVBoxLayout(states.m_messageHolder);
    states.m_stack->addWidget(states.m_messageHolder);

    states.m_scroll = sectionScroll(states.m_stack);
    states.m_stack->addWidget(states.m_scroll);
    return states;
}

void SectionStates::showLoading() const
{
    m_stack->setCurrentWidget(m_loading);
}

void SectionStates::showContent(QWidget* content) const
{
    replaceScrolled(m_scroll, content);
    m_stack->setCurrentWidget(m_scroll);
}

void SectionStates::showMessage(const QString& text, const QString& key, const QString& language,
                                std::function<void()> retry)
{
    m_stack->setCurrentWidget(m_messageHolder);
    discardLater(m_message);
    m_message = new StockMessage(text, key, language, std::move(retry));
    m_messageHolder->layout()->addWidget(m_message);
}

QScrollArea* sectionScroll(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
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
