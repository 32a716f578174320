/*
 * Paints a rounded, faint border with a cloche icon centred in it, both derived from one size and
 * one colour.
 */
#include "velmora_foundation/ui/restaurant_logo.h"

#include "velmora_foundation/ui/icons/icons.h"

#include <QPainter>

#include <cmath>

namespace velmora {

RestaurantLogo::RestaurantLogo(qreal size, QColor color, QWidget* parent)
    : QWidget(parent), m_size(size), m_color(std::move(color))
{
    // Rounded up so that a fractional size is not cut off: 30.5 gives a side of 31.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
}

QSize RestaurantLogo::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

void RestaurantLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = m_color;
    // Scales the colour's own opacity: a colour at 0.5 gives a border at 0.175.
    border.setAlphaF(0.35 * m_color.alphaF());
    // The half-pixel inset keeps the 1-pixel pen inside: at size 40 the box runs from 0.5 to 39.5
    // and the stroke from 0 to 40.
    const QRectF box(0.5, 0.5, m_size - 1, m_size - 1);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, m_size * 0.25, m_size * 0.25);

    // A cloche on its tray, half the size of the square.
    const qreal icon = m_size / 2;
    const QRectF area(box.center().x() - icon / 2, box.center().y() - icon / 2, icon, icon);
    Icons::paint(painter, IconName::cloche, area, m_color);
}

} // namespace velmora
