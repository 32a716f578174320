#pragma once

#include "velmora_restaurant/finance/domain/customers_report.h"
#include "velmora_restaurant/finance/domain/report_doc.h"

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace velmora {

class LocaleController;

// The loaded content of the Customers & points tab for one answer: the exports, the sign-ups and
// their sources, the sign-ups per day, the customers who ordered, the top customers and the points.
class CustomersBody : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CustomersBody)

public:
    CustomersBody(const CustomersReport& report, const QString& languageCode, std::function<ReportDoc()> doc,
                  LocaleController* locale, QWidget* parent = nullptr);

private:
    void addSignups();
    void addBuyers();
    void addTopCustomers();
    QWidget* topCustomerRow(int index) const;
    void addPoints();

    CustomersReport m_report;
    QString m_code;
    QVBoxLayout* m_column{nullptr};
};

} // namespace velmora
