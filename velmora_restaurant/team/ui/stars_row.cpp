/*
 * Paints a rating as a row of five stars built from one outline function. setValue stores the
 * number and asks for a repaint; paintEvent turns it into a count through filled(), fills that
 * many outlines and strokes the rest.
 */
#include "velmora_restaurant/team/ui/stars_row.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace velmora {

namespace {

// The brand yellow of the stars, in either theme.
const QColor kStarColor(0xFD, 0xC2, 0x18);

// Alternates five outer tips with five inner corners, 36 degrees apart, starting straight up
// because y grows downwards. A box 16 wide gives radii of 8 and 3.36.
QPainterPath star(const QRectF& box)
{
    QPainterPath path;
    const QPointF centre = box.center();
    const qreal outer = box.width() / 2;
    const qreal inner = outer * 0.42;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        // The shift down by 6% of the radius makes up for the uneven reach: a full radius up, but
        // only about 0.81 of it down.
        const QPointF point(centre.x() + radius * std::cos(angle),
                            centre.y() + radius * std::sin(angle) + outer * 0.06);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

StarsRow::StarsRow(double value, int size, QWidget* parent) : QWidget(parent), m_value(value), m_size(size)
{
    setObjectName(QStringLiteral("stars-row"));
    // Five stars read from the left in every language.
    setLayoutDirection(Qt::LeftToRight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StarsRow::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

int StarsRow::filled() const
{
    return static_cast<int>(std::round(m_value));
}

QSize StarsRow::sizeHint() const
{
    return {5 * m_size + 4 * gap, m_size};
}

void StarsRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int full = filled();
    for (int i = 1; i <= 5; ++i) {
        // The one-pixel margin leaves room for the outline's pen, which is 1.5 wide at size 18.
        // There star 2 starts at x 21.
        const QRectF box((i - 1) * (m_size + gap) + 1.0, 1.0, m_size - 2.0, m_size - 2.0);
        const QPainterPath shape = star(box);
        if (i <= full) {
            painter.fillPath(shape, kStarColor);
        } else {
            painter.setPen(QPen(kStarColor, std::max(1.2, m_size / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(shape);
        }
    }
}

} // namespace velmora
