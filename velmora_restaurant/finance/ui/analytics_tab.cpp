/*
 * Ties the general report tab to the analytics figures: the base is given the controller member
 * that supplies them and the static doc() that turns them into an export.
 */
#include "velmora_restaurant/finance/ui/analytics_tab.h"

#include "velmora_restaurant/finance/state/finance_controller.h"

namespace velmora {

AnalyticsTab::AnalyticsTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                           LocaleController* locale, QWidget* parent)
    : ReportFigureTab{&FinanceController::analytics,
                      &AnalyticsTab::doc,
                      finance,
                      ReportSection::analytics,
                      std::move(onCustom),
                      false,
                      QStringLiteral("fin-analytics"),
                      std::move(restaurantName),
                      locale,
                      parent}
{
    setObjectName(QStringLiteral("reports-body-analytics"));
    // Runs after the base constructor, which has stored what this needs.
    rebuild();
}

} // namespace velmora
