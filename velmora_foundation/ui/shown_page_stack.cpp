#include "velmora_foundation/ui/shown_page_stack.h"

#include <QWidgetItem>

namespace velmora {

ShownPageStack::ShownPageStack(QWidget* parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, &QWidget::updateGeometry);
}

QSize ShownPageStack::sizeHint() const
{
    QWidget* page = currentWidget();
    const QMargins margins = contentsMargins();
    return (page ? QWidgetItem(page).sizeHint() : QSize(0, 0)).grownBy(margins);
}

QSize ShownPageStack::minimumSizeHint() const
{
    QWidget* page = currentWidget();
    const QMargins margins = contentsMargins();
    // As a layout sees the page: its own least size when it sets one, else its hint as its size
    // policy reads it.
    return (page ? QWidgetItem(page).minimumSize() : QSize(0, 0)).grownBy(margins);
}

} // namespace velmora
