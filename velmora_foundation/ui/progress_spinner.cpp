/*
 * Draws a three-quarter ring whose start angle comes from an endless animation. Each new value
 * asks for a repaint, and the show and hide events start and stop the animation, so a hidden
 * spinner causes no repaints.
 */
#include "velmora_foundation/ui/progress_spinner.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QPainter>
#include <QVariantAnimation>

namespace velmora {

ProgressSpinner::ProgressSpinner(int diameter, qreal stroke, QWidget* parent)
    : QWidget{parent}, m_stroke{stroke}, m_turn{new QVariantAnimation(this)}
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // 0 and 360 degrees draw the same ring, so the loop starts over without a jump.
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1100);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ProgressSpinner::setColor(const QColor& color)
{
    m_color = color;
    update();
}

bool ProgressSpinner::isSpinning() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter{this};
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen{m_color.isValid() ? m_color : vm(this).textMuted, m_stroke};
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The pen is centred on its path: a stroke of 4 reaches 2 pixels outwards, which the inset
    // keeps within the widget.
    const qreal inset = m_stroke / 2;
    const QRectF ring = QRectF{rect()}.adjusted(inset, inset, -inset, -inset);
    // Qt counts angles in sixteenths of a degree, counter-clockwise: turn clockwise.
    const qreal angle = m_turn->currentValue().toReal();
    // An angle of 0 starts at 90 degrees, twelve o'clock; an angle of 90 starts at 0, three
    // o'clock. The negative span runs clockwise and leaves a quarter open.
    painter.drawArc(ring, int((90 - angle) * 16), -270 * 16);
}

void ProgressSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void ProgressSpinner::hideEvent(QHideEvent* event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}

} // namespace velmora
