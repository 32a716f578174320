#include "velmora_restaurant/finance/data/reports_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/form_query.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonValue>

namespace velmora {

namespace {

QString financePath(const QString& restaurantId, const QString& resource)
{
    return organizationPath(restaurantId, QStringLiteral("finance/") + resource);
}

QString expensePath(const QString& restaurantId, const QString& expenseId, const QString& tail = {})
{
    return financePath(restaurantId, QStringLiteral("expenses/") + pathSegment(expenseId) + tail);
}

FormQuery rangeQuery(const QString& from, const QString& to)
{
    return {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}};
}

QJsonValue orNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Every key is sent, none as null. An update clears the end of an expense that no longer repeats.
QJsonObject expenseBody(const ExpenseInput& expense, bool untilOnlyWhenRepeating)
{
    const bool once = expense.recurrence == u"NONE";
    return QJsonObject{{"category", expense.category},
                       {"amountMinor", expense.amountMinor},
                       {"spentOn", expense.spentOn},
                       {"recurrence", expense.recurrence},
                       {"recurrenceUntil", untilOnlyWhenRepeating && once ? QJsonValue(QJsonValue::Null)
                                                                          : orNull(expense.recurrenceUntil)},
                       {"note", orNull(expense.note)}};
}

// GET `path` with `query` in order, the answer read as `Record`. Callers build the path inside their
// own coroutine, so that an id no path can hold fails their task instead of throwing at the call.
template <class Record>
QCoro::Task<Record> getRecord(ApiClient& client, QString path, FormQuery query, const char* what)
{
    auto call = client.getJson(withFormQuery(path, query));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord(what, &Record::fromJson, requireObject(answer, what));
}

} // namespace

QCoro::Task<FinanceSummary> ReportsApi::summary(QString restaurantId, QString from, QString to, bool compare)
{
    FormQuery query = rangeQuery(from, to);
    query.append({QStringLiteral("compare"), compare ? QStringLiteral("1") : QStringLiteral("0")});
    auto reading = getRecord<FinanceSummary>(m_client, financePath(restaurantId, QStringLiteral("summary")), query,
                                             "finance summary");
    co_return co_await std::move(reading);
}

QCoro::Task<Analytics> ReportsApi::analytics(QString restaurantId, QString from, QString to)
{
    auto reading = getRecord<Analytics>(m_client, financePath(restaurantId, QStringLiteral("analytics")),
                                        rangeQuery(from, to), "finance analytics");
    co_return co_await std::move(reading);
}

QCoro::Task<CustomersReport> ReportsApi::customers(QString restaurantId, QString from, QString to)
{
    auto reading = getRecord<CustomersReport>(m_client, financePath(restaurantId, QStringLiteral("customers")),
                                              rangeQuery(from, to), "finance customers");
    co_return co_await std::move(reading);
}

QCoro::Task<ExpensesList> ReportsApi::expenses(QString restaurantId, QString from, QString to)
{
    auto reading = getRecord<ExpensesList>(m_client, financePath(restaurantId, QStringLiteral("expenses")),
                                           rangeQuery(from, to), "finance expenses");
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<QString>> ReportsApi::createExpense(QString restaurantId, ExpenseInput expense)
{
    auto call = m_client.postJson(financePath(restaurantId, QStringLiteral("expenses")), expenseBody(expense, false));
    const QJsonObject answer = co_await std::move(call);
    const QJsonValue nested = answer.value(QLatin1String("expense"));
    const QJsonValue id =
        nested.isObject() ? nested.toObject().value(QLatin1String("id")) : answer.value(QLatin1String("id"));
    if (id.isString() && !id.toString().isEmpty())
        co_return id.toString();
    co_return std::nullopt;
}

QCoro::Task<> ReportsApi::updateExpense(QString restaurantId, QString expenseId, ExpenseInput expense)
{
    auto call = m_client.patchJson(expensePath(restaurantId, expenseId), expenseBody(expense, true));
    co_await std::move(call);
}

QCoro::Task<> ReportsApi::deleteExpense(QString restaurantId, QString expenseId)
{
    auto call = m_client.deleteNoContent(expensePath(restaurantId, expenseId));
    co_await std::move(call);
}

QCoro::Task<> ReportsApi::attach(QString restaurantId, QString expenseId, QByteArray bytes, QString fileName)
{
    auto call =
        m_client.uploadFile(expensePath(restaurantId, expenseId, QStringLiteral("/attachment")), bytes, fileName);
    co_await std::move(call);
}

QCoro::Task<QByteArray> ReportsApi::attachment(QString restaurantId, QString expenseId)
{
    auto call = m_client.getBytes(expensePath(restaurantId, expenseId, QStringLiteral("/attachment")));
    co_return co_await std::move(call);
}

QCoro::Task<> ReportsApi::removeAttachment(QString restaurantId, QString expenseId)
{
    auto call = m_client.deleteNoContent(expensePath(restaurantId, expenseId, QStringLiteral("/attachment")));
    co_await std::move(call);
}

QCoro::Task<SalesReport> ReportsApi::salesReport(QString restaurantId, QString from, QString to, QString group)
{
    FormQuery query = rangeQuery(from, to);
    query.append({QStringLiteral("group"), group});
    auto reading =
        getRecord<SalesReport>(m_client, organizationPath(restaurantId, u"reports/sales"), query, "sales report");
    co_return co_await std::move(reading);
}

} // namespace velmora
