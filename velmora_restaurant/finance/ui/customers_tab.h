#pragma once

#include "velmora_restaurant/finance/ui/customers_body.h"
#include "velmora_restaurant/finance/ui/report_figure_tab.h"

namespace velmora {

// The Customers & points tab of the finance screen: the period bar, then the period's sign-ups
// through the restaurant's QR codes, the customers who ordered (new and returning), the top
// customers and the restaurant's points, with its CSV and printable page.
class CustomersTab : public ReportFigureTab<CustomersReport, CustomersBody>
{
    Q_OBJECT
    Q_DISABLE_COPY(CustomersTab)

public:
    CustomersTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                 LocaleController* locale, QWidget* parent = nullptr);

    // The export: the sign-ups, the customers who ordered, the top customers and the points.
    static ReportDoc doc(const QString& languageCode, const CustomersReport& report, const QString& heading);
};

} // namespace velmora
