/*
 * Paints a rounded panel with an optional outline and turns a left click on it into a signal. The
 * look setters store their value and schedule a repaint. A left press on a tappable frame arms it,
 * and the next release reads and clears that mark.
 */
#include "velmora_plans/ui/plan_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

PlanFrame::PlanFrame(QWidget* parent) : QWidget(parent) {}

void PlanFrame::setFill(const QColor& fill)
{
    m_fill = fill;
    update();
}

void PlanFrame::setBorder(const QColor& color, qreal width)
{
    m_borderColor = color;
    m_borderWidth = width;
    update();
}

void PlanFrame::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void PlanFrame::setTappable(bool tappable)
{
    m_tappable = tappable;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PlanFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so half its width keeps the outline inside the widget: a
    // width of 2 insets the box by 1.
    const qreal inset = m_borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(shape, m_fill);
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.drawPath(shape);
    }
}

void PlanFrame::mousePressEvent(QMouseEvent* event)
{
    m_pressed = m_tappable && event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void PlanFrame::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    // A release dragged off the frame is no tap, even though the press began on it.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

} // namespace velmora
