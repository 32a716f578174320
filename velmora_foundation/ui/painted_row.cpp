#include "velmora_foundation/ui/painted_row.h"

#include <QEvent>
#include <QStyle>

namespace velmora {

PaintedRow::PaintedRow(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize PaintedRow::sizeHint() const
{
    const int natural = naturalWidth();
    return {natural, heightForWidth(width() > 0 && testAttribute(Qt::WA_Resized) ? width() : natural)};
}

int PaintedRow::heightForWidth(int width) const
{
    return heightAt(width);
}

void PaintedRow::setSpoken(const QString& name, const QString& description)
{
    setAccessibleName(name);
    setAccessibleDescription(description);
}

QRect PaintedRow::onScreen(const QRect& laidOut) const
{
    return QStyle::visualRect(layoutDirection(), rect(), laidOut);
}

void PaintedRow::relayout()
{
    forgetLayout();
    updateGeometry();
    update();
}

void PaintedRow::changeEvent(QEvent* event)
{
    // Texts are cut short and broken into lines from their start side: the other reading
    // direction lays them out anew. A palette change (a theme switch) repaints through QWidget.
    if (event->type() == QEvent::LayoutDirectionChange)
        relayout();
    QWidget::changeEvent(event);
}

} // namespace velmora
