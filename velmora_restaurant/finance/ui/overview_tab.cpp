/*
 * Ties the shared report tab to the finance summary by giving its base the controller's getter,
 * the export function, the section and the comparison switch.
 */
#include "velmora_restaurant/finance/ui/overview_tab.h"

#include "velmora_restaurant/finance/state/finance_controller.h"

namespace velmora {

OverviewTab::OverviewTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                         LocaleController* locale, QWidget* parent)
    : ReportFigureTab{&FinanceController::summary,
                      &OverviewTab::doc,
                      finance,
                      ReportSection::summary,
                      std::move(onCustom),
                      true,
                      QStringLiteral("fin-summary"),
                      std::move(restaurantName),
                      locale,
                      parent}
{
    setObjectName(QStringLiteral("reports-body-overview"));
    // Called here because, during the construction of FigureTab, virtual calls would not yet reach
    // the overrides in ReportFigureTab.
    rebuild();
}

} // namespace velmora
