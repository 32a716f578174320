/*
 * Paints a checkable button as a sliding switch. QAbstractButton keeps the checked, enabled and
 * focus state and turns clicks into toggles; paintEvent() draws from that state, the theme and the
 * layout direction, and stores nothing.
 */
#include "velmora_restaurant/menu/ui/menu_switch.h"

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QPainter>

namespace velmora {

MenuSwitch::MenuSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void MenuSwitch::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    painter.setPen(isChecked() ? Qt::NoPen : QPen(colors.outline, 1.5));
    painter.setBrush(isChecked() ? colors.success : colors.surfaceHigh);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At 42 by 24 the track is 40 by 18 and the knob 12 wide, 3 from the edge: x is 4 at the left
    // end and 26 at the right.
    const qreal knob = track.height() - 6;
    // True for the right edge: checked when left to right, or unchecked when right to left.
    const bool atEnd = isChecked() != (layoutDirection() == Qt::RightToLeft);
    const qreal x = atEnd ? track.right() - 3 - knob : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? QColor(Qt::white) : colors.outline);
    painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
    // The ring is for focus moved by keyboard; a mouse click does not bring it up.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(colors.focus, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), track.height() / 2, track.height() / 2);
    }
}

} // namespace velmora
