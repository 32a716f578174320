/*
 * Fills the widget's whole rectangle with one colour, its corners rounded; widgets placed inside
 * are drawn over it.
 */
#include "velmora_restaurant/tables/ui/rounded_strip.h"

#include <QPainter>

namespace velmora {

RoundedStrip::RoundedStrip(const QColor& fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

void RoundedStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(rect(), 8, 8);
}

} // namespace velmora
