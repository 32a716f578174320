#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace velmora {

struct VmColors;

// Where the finance charts put their marks, as plain functions of their data and size, so that the
// drawings are checked without painting. Angles are radians, clockwise from the right on screen.
namespace charts {

// The brand's colours, the same in light and dark: sales and a peak. The net and the in-store
// share take the theme's chart navy (VmColors::chartNavy), the brand navy in light and a lighter
// one that reads on a dark card.
inline const QColor accentRed{0xD9, 0x3A, 0x2B};
inline const QColor brandYellow{0xFD, 0xC2, 0x18};

// The six colours of ring slices: accent red, the chart navy, brand yellow, then the theme's link,
// success and warning colours.
QList<QColor> donutPalette(const VmColors& colors);

// A day's net, or none for a day without one.
using NetDays = QList<std::optional<qint64>>;

struct TrendGeometry
{
    // The three grid lines: top, middle, bottom.
    QList<qreal> gridY;
    // The zero line of the scale.
    qreal zeroY{0};
    // One bar per day.
    QList<QRectF> bars;
    // The net line's points, absent days left out, so the line bridges them.
    QList<QPointF> line;
    // Whether each point of the line gets a dot (fewer than 32 days).
    bool dots{false};
};

// The daily trend in a drawing `size` big: bars of the sales from the zero line, the net line over
// them. Zero is always inside the scale; a zero day is a 2-point sliver. The plot runs from the top
// grid line at `top` down to 2 points above the drawing's foot.
inline constexpr qreal trendTop = 12;
TrendGeometry trendGeometry(const QList<qint64>& sales, const std::optional<NetDays>& net, QSizeF size,
                            qreal top = trendTop);

struct DonutArc
{
    // The slice's place in the list given.
    int slice{0};
    qreal start{0};
    qreal span{0};
};

inline constexpr qreal donutStroke = 18;
// The oval the ring is stroked on.
QRectF donutOval(QSizeF size);
// The arcs of the slices above 0 from the top, clockwise, a small gap after each; none (the plain
// track) when no slice is above 0.
QList<DonutArc> donutArcs(const QList<qint64>& values);

inline constexpr qreal barArea = 110;
// Each bar's height in the 110-point area: 2 when the peak is 0, else at least 2.
QList<qreal> barHeights(const QList<qint64>& values);
// Whether each bar ties for the peak (never when the peak is 0).
QList<bool> barPeaks(const QList<qint64>& values);
// A bar with only its two upper corners rounded, by `radius` or less where the bar is too narrow
// or too low for it.
QPainterPath topRoundedBar(const QRectF& bar, qreal radius);

// A heat-map cell: from the soft yellow to accent red by its share of the top count; the surface-low
// colour for an empty cell or an all-empty map.
QColor heatColor(int count, int top, const VmColors& colors);

} // namespace charts

} // namespace velmora
