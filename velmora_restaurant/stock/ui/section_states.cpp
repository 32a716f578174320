#include "velmora_restaurant/stock/ui/section_states.h"

#include "velmora_foundation/ui/progress_spinner.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

SectionStates SectionStates::fill(QWidget* owner, const QString& loadingKey)
{
    SectionStates states;
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    states.stack = new QStackedWidget(owner);
    outer->addWidget(states.stack);

    states.loading = new QWidget(states.stack);
    states.loading->setObjectName(loadingKey);
    auto* waiting = new QVBoxLayout(states.loading);
    waiting->addStretch();
    waiting->addWidget(new ProgressSpinner(36, 3.5, states.loading), 0, Qt::AlignCenter);
    waiting->addStretch();
    states.stack->addWidget(states.loading);

    states.messageHolder = new QWidget(states.stack);
    new QVBoxLayout(states.messageHolder);
    states.stack->addWidget(states.messageHolder);

    states.scroll = sectionScroll(states.stack);
    states.stack->addWidget(states.scroll);
    return states;
}

QScrollArea* sectionScroll(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace velmora
