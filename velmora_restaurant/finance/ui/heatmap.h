#pragma once

#include "velmora_foundation/ui/chart_labels.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

namespace velmora {

// Counts by row (a weekday) and hour as cells from soft yellow to accent red, the busiest cell
// pure accent red, with the row's label before it and an hour axis (0, 6, 12, 18) under the last
// row. A row or label that is missing, or a row shorter than 24 hours, shows empty cells. Drawn
// left to right in every language; one element with its label for assistive technology.
class Heatmap : public QWidget, public ChartLabels
{
    Q_OBJECT
    Q_DISABLE_COPY(Heatmap)

public:
    static constexpr int hours = 24;
    // The least width of the labels' column, which grows to the widest label (a whole Arabic day name).
    static constexpr qreal labelWidth = 34;
    static constexpr qreal cellHeight = 16;

    explicit Heatmap(const QString& semanticLabel, QWidget* parent = nullptr);

    void set(QList<QList<int>> grid, QStringList rowLabels, const QString& languageCode);

    int rows() const;
    // The count shown in cell ("heat-" row "-" hour): 0 where the grid has none.
    int count(int row, int hour) const;
    QRectF cellRect(int row, int hour) const;
    QColor cellColor(int row, int hour) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The hour axis's labels as last painted.
    QList<QRectF> labelRects() const override { return m_labelRects; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int top() const;
    QFont labelFont() const;
    // Where the cells start: after the widest label.
    qreal labelColumn() const;

    QList<QList<int>> m_grid;
    QStringList m_labels;
    QString m_language;
    QList<QRectF> m_labelRects;
};

} // namespace velmora
