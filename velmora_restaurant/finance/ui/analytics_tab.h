#pragma once

#include "velmora_restaurant/finance/domain/analytics.h"
#include "velmora_restaurant/finance/domain/report_doc.h"
#include "velmora_restaurant/finance/ui/figure_tab.h"

namespace velmora {

// The Analytics tab of the finance screen: the period bar, then the period's channels, best and
// least sold items, categories, orders by hour, by weekday and by both (a heat map), and the
// rejection and cancellation rates with the preparation time, with its CSV and printable page.
class AnalyticsTab : public FigureTab
{
    Q_OBJECT
    Q_DISABLE_COPY(AnalyticsTab)

public:
    AnalyticsTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                 LocaleController* locale, QWidget* parent = nullptr);

    // The export: the best and least sold items, the categories, the orders by hour and weekday, and the rates.
    static ReportDoc doc(const QString& languageCode, const Analytics& report, const QString& heading);

protected:
    SectionView::State state() const override;
    bool takeAnswer() override;
    QWidget* makeContent(const QString& languageCode) override;

private:
    std::optional<Analytics> m_shown;
};

} // namespace velmora
