#pragma once

#include "velmora_restaurant/finance/domain/sales_report.h"

#include <QWidget>

class QVBoxLayout;

namespace velmora {

// What the sales page shows of one report: the figures, the rejected and cancelled counts, the bar
// chart, one row per period and the top items; or, without periods, a card saying there were no
// sales. Headings and counts follow the report as the platform answered it. Built for one report
// and one language; the page makes another for the next.
class SalesReportBody : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(SalesReportBody)

public:
    SalesReportBody(const SalesReport& report, const QString& languageCode, QWidget* parent = nullptr);

    const SalesReport& report() const { return m_report; }
    const QString& languageCode() const { return m_languageCode; }

private:
    void addFigures(QVBoxLayout* column);
    void addPeriods(QVBoxLayout* column);
    void addTopItems(QVBoxLayout* column);

    SalesReport m_report;
    QString m_languageCode;
};

} // namespace velmora
