/*
 * Sets up the customers tab by telling its base which controller member to read, which function
 * builds the export and which report section it stands for; the shared base does the rest.
 */
#include "velmora_restaurant/finance/ui/customers_tab.h"

#include "velmora_restaurant/finance/state/finance_controller.h"

namespace velmora {

CustomersTab::CustomersTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                           LocaleController* locale, QWidget* parent)
    : ReportFigureTab{&FinanceController::customers,
                      &CustomersTab::doc,
                      finance,
                      ReportSection::customers,
                      std::move(onCustom),
                      false,
                      QStringLiteral("fin-customers"),
                      std::move(restaurantName),
                      locale,
                      parent}
{
    setObjectName(QStringLiteral("reports-body-customers"));
    // The first fill, made once the base has its arguments.
    rebuild();
}

} // namespace velmora
