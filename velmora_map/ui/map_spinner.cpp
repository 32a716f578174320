/*
 * Draws a three-quarter arc that a timer turns, with the timer started on show and stopped on
 * hide.
 */
#include "velmora_map/ui/map_spinner.h"

#include <QPainter>

namespace velmora {

MapSpinner::MapSpinner(int size, QWidget* parent) : QWidget(parent)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // 24 degrees every 40 ms makes 15 steps, or about 600 ms, for a full turn.
        m_angle = (m_angle + 24) % 360;
        update();
    });
}

void MapSpinner::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void MapSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pen = std::max(2.0, width() / 8.0);
    painter.setPen(
        QPen(m_color.isValid() ? m_color : palette().color(QPalette::Highlight), pen, Qt::SolidLine, Qt::RoundCap));
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    // Qt counts arcs in sixteenths of a degree, anticlockwise, so the negated angle turns the arc
    // clockwise.
    painter.drawArc(box, -m_angle * 16, 270 * 16);
}

void MapSpinner::showEvent(QShowEvent* event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void MapSpinner::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

} // namespace velmora
