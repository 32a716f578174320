#pragma once

#include "velmora_foundation/ui/chart_labels.h"
#include "velmora_restaurant/finance/ui/chart_geometry.h"

#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace velmora {

// The daily trend of a finance tab: sales as accent-red bars from the zero line, the net as a navy
// line (the theme's chart navy) over them with a gap of the card between the line and the bars it
// crosses, the scale's top value in the corner above the plot, and the first and last day under the
// drawing. Drawn left to right in every language; one element with its label for assistive
// technology. The drawing is made again only when its figures, its top label, its colours or its
// size change: the tab calls set() on every notification of its controller.
class TrendChart : public QWidget, public ChartLabels
{
    Q_OBJECT
    Q_DISABLE_COPY(TrendChart)

public:
    static constexpr int drawingHeight = 160;

    explicit TrendChart(const QString& semanticLabel, QWidget* parent = nullptr);

    // `labels` has one text per day, the days as the platform writes them ("yyyy-MM-dd"); the first
    // and the last are written under the drawing as they are.
    void set(QStringList labels, QList<qint64> sales, std::optional<charts::NetDays> net, QString topLabel,
             const QString& languageCode);

    // How many times the drawing was made, for the tests of its repaints.
    int drawings() const { return m_drawings; }
    // The net line's colour in the theme in force.
    QColor lineColor() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The first and last days as last painted.
    QList<QRectF> labelRects() const override { return m_labelRects; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look
    {
        QList<qint64> sales;
        std::optional<charts::NetDays> net;
        QString topLabel;
        QColor grid;
        QColor label;
        QColor line;
        bool operator==(const Look&) const = default;
    };

    Look currentLook() const;
    void draw(const Look& look, QSize size);

    QStringList m_labels;
    QList<qint64> m_sales;
    std::optional<charts::NetDays> m_net;
    QString m_topLabel;
    QString m_language;
    // What the kept drawing shows.
    std::optional<Look> m_drawn;
    QPixmap m_drawing;
    int m_drawings{0};
    QList<QRectF> m_labelRects;
};

} // namespace velmora
