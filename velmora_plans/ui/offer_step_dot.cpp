/*
 * Sizes and paints a single progress step, a ring with its label centred below, from values fixed
 * at construction.
 */
#include "velmora_plans/ui/offer_step_dot.h"

#include <QFontMetrics>
#include <QPainter>

namespace velmora {

OfferStepDot::OfferStepDot(bool done, const PlanPalette& palette, const QString& label, QWidget* parent)
    : QWidget(parent), m_done(done), m_palette(palette), m_label(label)
{
    setToolTip(label);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
}

QSize OfferStepDot::sizeHint() const
{
    // The 4 extra pixels keep the label off the edges: a 30-pixel label asks for a width of 34, a
    // 5-pixel one for the diameter, 14.
    const QFontMetrics metrics(font());
    return {std::max(diameter, metrics.horizontalAdvance(m_label) + 4), diameter + 6 + metrics.height()};
}

void OfferStepDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 2-pixel pen falls outside the rectangle, so 12 pixels are drawn as 14.
    const QRectF circle{(width() - diameter) / 2.0 + 1, 1, diameter - 2.0, diameter - 2.0};
    painter.setPen(QPen(m_done ? m_palette.accent : m_palette.border, 2));
    painter.setBrush(m_done ? m_palette.accent : m_palette.surface);
    painter.drawEllipse(circle);
    painter.setPen(m_done ? m_palette.text : m_palette.muted);
    painter.drawText(QRect(0, diameter + 6, width(), height() - diameter - 6), Qt::AlignHCenter | Qt::AlignTop,
                     m_label);
}

} // namespace velmora
