#include "velmora_foundation/ui/restaurant_logo.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmora {

RestaurantLogo::RestaurantLogo(qreal size, QColor color, QWidget* parent)
    : QWidget(parent), m_size(size), m_color(std::move(color))
{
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
    border.setAlphaF(0.35 * m_color.alphaF());
    const QRectF box(0.5, 0.5, m_size - 1, m_size - 1);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, m_size * 0.25, m_size * 0.25);

    // A cloche on its tray, half the size of the square.
    const qreal icon = m_size / 2;
    const QRectF area(box.center().x() - icon / 2, box.center().y() - icon / 2, icon, icon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    QPainterPath dome;
    const QRectF domeBox(area.left() + icon * 0.1, area.top() + icon * 0.25, icon * 0.8, icon * 0.9);
    dome.moveTo(domeBox.left(), domeBox.center().y());
    dome.arcTo(domeBox, 180, -180);
    dome.closeSubpath();
    painter.drawPath(dome);
    painter.drawEllipse(QPointF(area.center().x(), area.top() + icon * 0.2), icon * 0.08, icon * 0.08);
    painter.drawRoundedRect(QRectF(area.left(), area.top() + icon * 0.74, icon, icon * 0.1), icon * 0.05, icon * 0.05);
}

} // namespace velmora
