#pragma once

#include "velmora_restaurant/finance/domain/analytics.h"
#include "velmora_restaurant/finance/domain/customers_report.h"
#include "velmora_restaurant/finance/domain/expenses_list.h"
#include "velmora_restaurant/finance/domain/finance_summary.h"
#include "velmora_restaurant/finance/domain/sales_report.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;

// The values of an expense as the dialog sends them.
struct ExpenseInput
{
    QString category;
    qint64 amountMinor{0};
    QString spentOn;
    QString recurrence{QStringLiteral("NONE")};
    std::optional<QString> recurrenceUntil;
    std::optional<QString> note;
};

// The finance and sales reports of one restaurant, and its expense writes. One method per
// endpoint over the shared client; the restaurant id and expense ids go into the path as single
// encoded segments. Failures are the client's ApiException; an answer of another shape is an
// ApiFormatError.
class ReportsApi
{
public:
    // `client` must outlive the API.
    explicit ReportsApi(ApiClient& client) : m_client{client} {}
    ReportsApi(const ReportsApi&) = delete;
    ReportsApi& operator=(const ReportsApi&) = delete;

    ApiClient& client() const { return m_client; }

    // GET .../finance/summary?from&to&compare ("1" or "0").
    QCoro::Task<FinanceSummary> summary(QString restaurantId, QString from, QString to, bool compare);
    // GET .../finance/analytics?from&to.
    QCoro::Task<Analytics> analytics(QString restaurantId, QString from, QString to);
    // GET .../finance/customers?from&to.
    QCoro::Task<CustomersReport> customers(QString restaurantId, QString from, QString to);
    // GET .../finance/expenses?from&to.
    QCoro::Task<ExpensesList> expenses(QString restaurantId, QString from, QString to);
    // POST .../finance/expenses with "category", "amountMinor", "spentOn", "recurrence",
    // "recurrenceUntil", "note" in this order (none as null). The new expense's id when the answer
    // names it (as "id" or as the "id" of "expense").
    QCoro::Task<std::optional<QString>> createExpense(QString restaurantId, ExpenseInput expense);
    // PATCH .../finance/expenses/{id}, the same body; "recurrenceUntil" is null for "NONE".
    QCoro::Task<> updateExpense(QString restaurantId, QString expenseId, ExpenseInput expense);
    // DELETE .../finance/expenses/{id}.
    QCoro::Task<> deleteExpense(QString restaurantId, QString expenseId);
    // Multipart POST .../finance/expenses/{id}/attachment, one file part "file".
    QCoro::Task<> attach(QString restaurantId, QString expenseId, QByteArray bytes, QString fileName);
    // GET .../finance/expenses/{id}/attachment: the raw bytes.
    QCoro::Task<QByteArray> attachment(QString restaurantId, QString expenseId);
    // DELETE .../finance/expenses/{id}/attachment.
    QCoro::Task<> removeAttachment(QString restaurantId, QString expenseId);

    // GET .../reports/sales?from&to&group ("day" or "week").
    QCoro::Task<SalesReport> salesReport(QString restaurantId, QString from, QString to, QString group);

private:
    ApiClient& m_client;
};

} // namespace velmora
