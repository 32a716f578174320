#include "velmora_foundation/ui/choice_box.h"

#include "velmora_foundation/ui/icons/icons.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace velmora {

namespace {

// The chevron's side in the arrow's box.
constexpr qreal kArrowSide = 18;

} // namespace

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {}

void ChoiceBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect box = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    if (box.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(box).center());
    // The chevron points along the line; turned a quarter, it points down, whatever the direction.
    painter.rotate(90);
    const QColor color = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    Icons::paint(painter, IconName::chevron, QRectF(-kArrowSide / 2, -kArrowSide / 2, kArrowSide, kArrowSide), color);
}

} // namespace velmora
