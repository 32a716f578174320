/*
 * Stacks a label that takes the full width, its text centred, over a button that keeps its own
 * width in the middle; both are children of the view and are deleted with it.
 */
#include "velmora_restaurant/shop/ui/load_failed_view.h"

#include "velmora_foundation/ui/widget_style.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

LoadFailedView::LoadFailedView(const char* textKey, const char* buttonKey, const char* buttonKind, QWidget* parent)
    : QWidget{parent}
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 24, 0, 0);
    column->setSpacing(12);
    m_text = WidgetStyle::label(this, textKey);
    m_text->setAlignment(Qt::AlignCenter);
    m_button = WidgetStyle::button(buttonKey, buttonKind, this);
    column->addWidget(m_text);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
}

} // namespace velmora
