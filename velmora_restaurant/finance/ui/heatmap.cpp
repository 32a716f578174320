/*
 * Paints a grid of counts as coloured cells, one row per label and one column per hour. set()
 * stores the data and asks for a new layout and a repaint; the geometry helpers then derive
 * everything from the widget's width, the label font and the row count. The size hint, cellRect()
 * and paintEvent() use the same row pitch and label column, so a change to one must be carried to
 * the others.
 */
#include "velmora_restaurant/finance/ui/heatmap.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/ui/chart_geometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr qreal kHeatRowGap = 1;
constexpr qreal kHeatAxisGap = 2;

} // namespace

Heatmap::Heatmap(const QString& semanticLabel, QWidget* parent) : QWidget{parent}
{
    setLayoutDirection(Qt::LeftToRight);
    setAccessibleName(semanticLabel);
    // The height follows from the number of rows, so only the width may grow.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Heatmap::set(QList<QList<int>> grid, QStringList rowLabels, const QString& languageCode)
{
    if (m_grid == grid && m_labels == rowLabels && m_language == languageCode)
        return;
    m_grid = std::move(grid);
    m_labels = std::move(rowLabels);
    m_language = languageCode;
    // The row count and the widest label both enter the size hints, so a repaint alone would leave
    // the old height.
    updateGeometry();
    update();
}

int Heatmap::rows() const
{
    // The longer list wins: seven labels with an empty grid still give seven rows of empty cells.
    return int(std::max(m_grid.size(), m_labels.size()));
}

int Heatmap::count(int row, int hour) const
{
    if (row < 0 || row >= m_grid.size() || hour < 0 || hour >= hours)
        return 0;
    return m_grid[row].value(hour);
}

int Heatmap::top() const
{
    int most = 0;
    for (const QList<int>& row : m_grid) {
        // Values past hour 23 are not drawn, so they must not raise the maximum that the colours
        // are scaled to.
        for (int hour = 0; hour < std::min<int>(hours, int(row.size())); ++hour)
            most = std::max(most, row[hour]);
    }
    return most;
}

QFont Heatmap::labelFont() const
{
    return WidgetStyle::sizedFont(m_language, 10, QFont::Normal);
}

qreal Heatmap::labelColumn() const
{
    const QFontMetricsF metrics(labelFont());
    qreal widest = 0;
    for (const QString& label : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // A widest label of 41.3 gives 42 + 4 = 46, while one of 20 gives 24 and falls back to the
    // minimum of 34.
    return std::max(labelWidth, std::ceil(widest) + 4);
}

QRectF Heatmap::cellRect(int row, int hour) const
{
    const qreal column = labelColumn();
    const qreal cell = (width() - column) / hours;
    // At width 274 with a label column of 34, a cell is 10 wide: hour 3 of row 2 starts at x 64.5,
    // y 34 and is 9 wide. The lower bound keeps a very narrow map from getting negative widths.
    return QRectF(column + hour * cell + 0.5, row * (cellHeight + kHeatRowGap), std::max(cell - 1, 0.5), cellHeight);
}

QColor Heatmap::cellColor(int row, int hour) const
{
    return charts::heatColor(count(row, hour), top(), vm(this));
}

QSize Heatmap::sizeHint() const
{
    return minimumSizeHint() + QSize(300, 0);
}

QSize Heatmap::minimumSizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // There is no gap after the last row: seven rows take 7 * 17 - 1 = 118, and the axis gap makes
    // it 120 before the label height.
    const qreal grid = rows() * (cellHeight + kHeatRowGap) - (rows() > 0 ? kHeatRowGap : 0);
    return QSize(int(labelColumn()) + hours * 4, int(std::ceil(grid + kHeatAxisGap)) + metrics.height());
}

void Heatmap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VmColors& colors = vm(this);
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // Found once per paint, because top() walks the whole grid and cellColor() would repeat that
    // for each cell.
    const int most = top();
    const int count = rows();
    const qreal column = labelColumn();
    for (int row = 0; row < count; ++row) {
        painter.setPen(colors.textMuted);
        const QRectF label(0, row * (cellHeight + kHeatRowGap), column - 2, cellHeight);
        // Absolute: a painter reads alignments in the application's direction, not the map's.
        painter.drawText(label, Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_labels.value(row), Qt::ElideRight, label.width()));
        painter.setPen(Qt::NoPen);
        for (int hour = 0; hour < hours; ++hour) {
            painter.setBrush(charts::heatColor(this->count(row, hour), most, colors));
            painter.drawRoundedRect(cellRect(row, hour), 2, 2);
        }
    }
    // The cells left the painter without a pen, so the axis text needs one again.
    painter.setPen(colors.textMuted);
    const qreal axis = count * (cellHeight + kHeatRowGap) - (count > 0 ? kHeatRowGap : 0) + kHeatAxisGap;
    const qreal cell = (width() - column) / hours;
    m_labelRects.clear();
    for (int hour = 0; hour < hours; hour += 6) {
        QRectF drawn;
        // The box is 40 wide and centred on the cell, as a label can be wider than its cell; the
        // painter reports the rectangle the text really took.
        painter.drawText(QRectF(column + hour * cell + cell / 2 - 20, axis, 40, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(hour), &drawn);
        m_labelRects.append(drawn);
    }
}

} // namespace velmora
