#pragma once

#include "velmora_foundation/ui/chart_labels.h"
#include "velmora_restaurant/finance/domain/sales_report.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace velmora {

// The sales page's bar chart: one bar per period, of equal width, bottoms aligned in a row 120
// high, each as high as its sales against the best period's (at least 2, so an empty period still
// shows). Under it the first and last period's starts, and for weeks a note that weeks start on
// Monday. Time runs left to right in every language. The bars are painted by their row (keyed
// "reports-bars-row"), whose accessible children are the bars, each named with its start and amount.
class SalesBars : public QWidget, public ChartLabels
{
    Q_OBJECT
    Q_DISABLE_COPY(SalesBars)

public:
    static constexpr int chartHeight = 120;
    static constexpr int minBarHeight = 2;
    // The bars' red, whatever the theme.
    static constexpr QRgb barColor = 0xFFD93A2B;

    SalesBars(const QList<SalesReport::Period>& periods, bool weekly, const QString& languageCode,
              QWidget* parent = nullptr);

    // A bar's height for `salesMinor` when the best period sold `maxMinor`.
    static int barHeight(qint64 salesMinor, qint64 maxMinor);

    int count() const { return int(m_heights.size()); }
    // Bar `index`'s place in its row, at the row's width of the moment, and its spoken label.
    QRect barRect(int index) const;
    QString barLabel(int index) const { return m_labels.value(index); }
    // The first and last period's starts where they are laid out.
    QList<QRectF> labelRects() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintBars(const QRect& area);

    QWidget* m_row{nullptr};
    QList<int> m_heights;
    QStringList m_labels;
    QLabel* m_firstLabel{nullptr};
    QLabel* m_lastLabel{nullptr};
};

} // namespace velmora
