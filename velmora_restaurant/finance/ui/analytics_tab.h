#pragma once

#include "velmora_restaurant/finance/ui/analytics_body.h"
#include "velmora_restaurant/finance/ui/report_figure_tab.h"

namespace velmora {

// The Analytics tab of the finance screen: the period bar, then the period's channels, best and
// least sold items, categories, orders by hour, by weekday and by both (a heat map), and the
// rejection and cancellation rates with the preparation time, with its CSV and printable page.
class AnalyticsTab : public ReportFigureTab<Analytics, AnalyticsBody>
{
    Q_OBJECT
    Q_DISABLE_COPY(AnalyticsTab)

public:
    AnalyticsTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                 LocaleController* locale, QWidget* parent = nullptr);

    // The export: the best and least sold items, the categories, the orders by hour and weekday, and the rates.
    static ReportDoc doc(const QString& languageCode, const Analytics& report, const QString& heading);
};

} // namespace velmora
