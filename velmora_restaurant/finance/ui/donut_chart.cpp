/*
 * Paints a ring of coloured shares with a text in its middle. set stores the data and asks for a
 * repaint; paintEvent redraws the ring into the pixmap m_ring only when m_drawn or the size no
 * longer matches, then paints the text over it. The text is not part of the pixmap, so a new text
 * or language leaves the ring as it is.
 */
#include "velmora_restaurant/finance/ui/donut_chart.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/ui/chart_geometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

namespace {

// The text keeps this much room from every edge of the square.
constexpr qreal kDonutTextInset = 28;

// QPainter::drawArc counts angles in sixteenths of a degree: a quarter turn, pi/2, becomes 90 * 16
// = 1440.
int sixteenthsOfDegree(qreal radians)
{
    return int(std::lround(radians * 180 / std::numbers::pi * 16));
}

} // namespace

DonutChart::DonutChart(int side, const QString& semanticLabel, QWidget* parent) : QWidget{parent}
{
    setLayoutDirection(Qt::LeftToRight);
    setAccessibleName(semanticLabel);
    setFixedSize(side, side);
}

void DonutChart::set(QList<DonutSlice> slices, QString centerText, const QString& languageCode)
{
    // Equal input asks for no repaint, so callers may set the same data again at little cost.
    if (m_slices == slices && m_center == centerText && m_language == languageCode)
        return;
    m_slices = std::move(slices);
    m_center = std::move(centerText);
    m_language = languageCode;
    update();
}

void DonutChart::drawRing(const QColor& track)
{
    ++m_drawings;
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels, so a side of 110 at ratio 2 gives 220 by 220. Setting
    // the ratio before painting lets the drawing below keep using the widget's own coordinates.
    m_ring = QPixmap(size() * ratio);
    m_ring.setDevicePixelRatio(ratio);
    m_ring.fill(Qt::transparent);
    QPainter painter(&m_ring);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF oval = charts::donutOval(QSizeF(size()));
    // Zero values go in too, because DonutArc::slice is a place in this list and is used on
    // m_slices below.
    QList<qint64> values;
    for (const DonutSlice& slice : std::as_const(m_slices))
        values.append(slice.value);
    const QList<charts::DonutArc> arcs = charts::donutArcs(values);
    if (arcs.isEmpty()) {
        painter.setPen(QPen(track, charts::donutStroke));
        painter.drawEllipse(oval);
        return;
    }
    for (const charts::DonutArc& arc : arcs) {
        // The flat cap ends each arc at its angle; Qt's default square cap would run half the
        // stroke, 9 points, past both ends and over the gaps.
        painter.setPen(QPen(m_slices[arc.slice].color, charts::donutStroke, Qt::SolidLine, Qt::FlatCap));
        // Qt turns counter-clockwise from the right; these arcs turn clockwise on screen.
        painter.drawArc(oval, -sixteenthsOfDegree(arc.start), -sixteenthsOfDegree(arc.span));
    }
}

void DonutChart::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    // On the first paint m_drawn is empty, which forces the first drawing.
    if (!m_drawn || m_drawn->first != m_slices || m_drawn->second != colors.surfaceLow ||
        m_ring.deviceIndependentSize().toSize() != size()) {
        drawRing(colors.surfaceLow);
        m_drawn = std::pair{m_slices, colors.surfaceLow};
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, m_ring);
    if (m_center.isEmpty())
        return;
    // The middle text grows or shrinks, keeping its proportions, to fill the room inside the ring.
    const QFont font = WidgetStyle::font(m_language, VmTextRole::titleSmall, 800);
    const QFontMetricsF metrics(font);
    // The floor of 1 keeps the divisions below from dividing by zero.
    const QSizeF text(std::max(metrics.horizontalAdvance(m_center), 1.0), std::max(metrics.height(), 1.0));
    const QRectF room = QRectF(rect()).adjusted(kDonutTextInset, kDonutTextInset, -kDonutTextInset, -kDonutTextInset);
    // The tighter direction decides. With a side of 110 the room is 110 - 56 = 54 square, so a
    // text 27 wide and 18 high could grow 2 or 3 times and gets 2.
    const qreal scale = std::min(room.width() / text.width(), room.height() / text.height());
    painter.setFont(font);
    painter.setPen(colors.text);
    // Moving the origin to the centre first makes the text scale about its middle.
    painter.translate(room.center());
    painter.scale(scale, scale);
    painter.drawText(QRectF(-text.width() / 2, -text.height() / 2, text.width(), text.height()), Qt::AlignCenter,
                     m_center);
}

} // namespace velmora
