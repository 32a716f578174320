/*
 * Computes positions, sizes and colours for the charts without painting anything. Each function
 * works from its arguments alone and keeps no state. Small values are raised to a minimum size so
 * that they remain visible, and empty or all-zero input is handled before any division.
 */
#include "velmora_restaurant/finance/ui/chart_geometry.h"

#include "velmora_foundation/ui/theme/vm_colors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::charts {

namespace {

// The largest value, and 0 when none is above it.
qint64 peakOf(const QList<qint64>& values)
{
    qint64 peak = 0;
    for (const qint64 value : values)
        peak = std::max(peak, value);
    return peak;
}

} // namespace

QList<QColor> donutPalette(const VmColors& colors)
{
    return {accentRed, colors.chartNavy, brandYellow, colors.link, colors.success, colors.warning};
}

TrendGeometry trendGeometry(const QList<qint64>& sales, const std::optional<NetDays>& net, QSizeF size, qreal top)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Both limits start at 0, so the zero line lies within the plot even if all values are
    // positive or all negative.
    qint64 lo = 0;
    qint64 hi = 0;
    for (const qint64 value : sales) {
        lo = std::min(lo, value);
        hi = std::max(hi, value);
    }
    if (net) {
        for (const std::optional<qint64>& value : *net) {
            if (value) {
                lo = std::min(lo, *value);
                hi = std::max(hi, *value);
            }
        }
    }
    const qreal plot = h - top - 2;
    TrendGeometry geometry;
    geometry.gridY = {top, top + plot / 2, top + plot};
    // At least 1, so that all-zero figures do not divide by zero.
    const qreal range = qreal(std::max<qint64>(hi - lo, 1));
    // Larger values lie higher, so y shrinks as they grow. With h 100 and top 10 the plot is 88:
    // for values from 0 to 200, 200 lands at 10 and 0 at 98.
    const auto y = [&](qint64 value) { return h - qreal(value - lo) / range * plot - 2; };
    geometry.zeroY = y(0);
    const qsizetype n = sales.size();
    if (n == 0)
        return geometry;
    const qreal slot = w / qreal(n);
    const qreal barWidth = std::max(0.62 * slot, 1.5);
    for (qsizetype j = 0; j < n; ++j) {
        const qreal left = qreal(j) * slot + (slot - barWidth) / 2;
        const qreal top = std::min(y(sales[j]), geometry.zeroY);
        // Here top is the bar's own upper edge, which hides the parameter of that name. The bar is
        // thus at least 2 high, even for a value of 0.
        const qreal bottom = std::max({y(sales[j]), geometry.zeroY, top + 2});
        geometry.bars.append(QRectF(QPointF(left, top), QPointF(left + barWidth, bottom)));
    }
    if (net) {
        for (qsizetype j = 0; j < n && j < net->size(); ++j) {
            // A day without a net value adds no point, so the line runs straight between its
            // neighbours.
            if (const std::optional<qint64>& value = net->at(j))
                geometry.line.append(QPointF(qreal(j) * slot + slot / 2, y(*value)));
        }
        geometry.dots = n < 32;
    }
    return geometry;
}

QRectF donutOval(QSizeF size)
{
    return QRectF(10, 10, size.width() - 20, size.height() - 20);
}

QList<DonutArc> donutArcs(const QList<qint64>& values)
{
    qint64 total = 0;
    for (const qint64 value : values)
        total += std::max<qint64>(value, 0);
    QList<DonutArc> arcs;
    if (total == 0)
        return arcs;
    constexpr qreal full = 2 * std::numbers::pi;
    // Starts at the top of the circle rather than at its right.
    qreal angle = -std::numbers::pi / 2;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i] <= 0)
            continue;
        const qreal sweep = qreal(values[i]) * full / qreal(total);
        // The gap is cut from the drawn arc only, while the angle advances by the full sweep, so
        // gaps do not add up. Values 3, 0 and 1 give arcs for indices 0 and 2, of three quarters
        // and one quarter.
        arcs.append(DonutArc{int(i), angle, std::max(sweep - 0.02, 0.01)});
        angle += sweep;
    }
    return arcs;
}

QList<qreal> barHeights(const QList<qint64>& values)
{
    const qint64 peak = peakOf(values);
    QList<qreal> heights;
    for (const qint64 value : values)
        heights.append(peak == 0 ? 2.0 : std::max(qreal(value) * barArea / qreal(peak), 2.0));
    return heights;
}

QList<bool> barPeaks(const QList<qint64>& values)
{
    const qint64 peak = peakOf(values);
    QList<bool> peaks;
    // Tied values are all marked, and none is when the peak is 0.
    for (const qint64 value : values)
        peaks.append(peak > 0 && value == peak);
    return peaks;
}

QColor heatColor(int count, int top, const VmColors& colors)
{
    if (count == 0 || top <= 0)
        return colors.surfaceLow;
    const qreal t = std::clamp(qreal(count) / qreal(top), 0.0, 1.0);
    const QColor from = colors.brandSoft;
    // Moves each channel linearly: from 200 to 100 at a quarter gives 175.
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), accentRed.red()), mix(from.green(), accentRed.green()),
                  mix(from.blue(), accentRed.blue()));
}

QPainterPath topRoundedBar(const QRectF& bar, qreal radius)
{
    // Limited by half the width and the height, so a tiny bar never gets corners larger than
    // itself.
    const qreal r = std::min({radius, bar.width() / 2, bar.height()});
    QPainterPath path;
    // The two shapes overlap; the default odd-even rule would leave the shared area unfilled.
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(bar, r, r);
    path.addRect(bar.adjusted(0, r, 0, 0));
    return path;
}

} // namespace velmora::charts
