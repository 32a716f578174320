#pragma once

#include "velmora_restaurant/finance/domain/sales_report.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace velmora {

// The sales page's bar chart: one bar per period, of equal width, bottoms aligned in a row 120
// high, each as high as its sales against the best period's (at least 2, so an empty period still
// shows). Under it the first and last period's starts, and for weeks a note that weeks start on
// Monday. Time runs left to right in every language. Each bar is a child keyed "reports-bar-" + i
// whose accessible name gives its start and amount.
class SalesBars : public QWidget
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Bar;

    void placeBars();

    QWidget* m_row{nullptr};
    QList<Bar*> m_bars;
};

} // namespace velmora
