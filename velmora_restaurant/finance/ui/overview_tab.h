#pragma once

#include "velmora_restaurant/finance/ui/overview_body.h"
#include "velmora_restaurant/finance/ui/report_figure_tab.h"

namespace velmora {

// The Overview tab of the finance screen: the period bar with the comparison switch, then the
// period's summary (income, channels, costs, the expense breakdown and profit for the owner, the
// daily trend and the latest active days), each figure against the previous period when the
// summary carries one, with its CSV and printable page.
class OverviewTab : public ReportFigureTab<FinanceSummary, OverviewBody>
{
    Q_OBJECT
    Q_DISABLE_COPY(OverviewTab)

public:
    OverviewTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                LocaleController* locale, QWidget* parent = nullptr);

    // The export: the figures with the previous period and the changes, the channels, the expense
    // breakdown (owner), and every day of the series.
    static ReportDoc doc(const QString& languageCode, const FinanceSummary& summary, const QString& heading);
};

} // namespace velmora
