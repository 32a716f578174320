/*
 * Builds the path, query and body of each finance request and passes it to the shared client.
 * Reads go through getRecord with a record name and the fromJson that parses the answer, while
 * writes and attachment bytes use the client directly. The methods are coroutines that take their
 * arguments by value, so the texts and bytes live in the coroutine frame while the request is
 * pending. A failure leaves as an exception at the co_await.
 */
#include "velmora_restaurant/finance/data/reports_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/form_query.h"
#include "velmora_foundation/core/api/get_record.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonValue>

namespace velmora {

namespace {

QString financePath(const QString& restaurantId, const QString& resource)
{
    // The resource is appended as it is, so an id inside it must already be encoded, as
    // expensePath does.
    return organizationPath(restaurantId, QStringLiteral("finance/") + resource);
}

QString expensePath(const QString& restaurantId, const QString& expenseId, const QString& tail = {})
{
    // Only the id is encoded. The tail is added raw and brings its own slash, so "/attachment"
    // becomes a further segment of the path.
    return financePath(restaurantId, QStringLiteral("expenses/") + pathSegment(expenseId) + tail);
}

FormQuery rangeQuery(const QString& from, const QString& to)
{
    return {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}};
}

QJsonValue orNull(const std::optional<QString>& text)
{
    // Only a missing optional becomes null; an optional that holds an empty text is sent as an
    // empty text.
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Every key is sent, none as null. An update clears the end of an expense that no longer repeats.
QJsonObject expenseBody(const ExpenseInput& expense, bool untilOnlyWhenRepeating)
{
    // With the flag set, "NONE" sends null even if the input still holds an end date. Without the
    // flag, that same date would be sent as given.
    const bool once = expense.recurrence == u"NONE";
    return QJsonObject{{"category", expense.category},
                       {"amountMinor", expense.amountMinor},
                       {"spentOn", expense.spentOn},
                       {"recurrence", expense.recurrence},
                       {"recurrenceUntil", untilOnlyWhenRepeating && once ? QJsonValue(QJsonValue::Null)
                                                                          : orNull(expense.recurrenceUntil)},
                       {"note", orNull(expense.note)}};
}

} // namespace

QCoro::Task<FinanceSummary> ReportsApi::summary(QString restaurantId, QString from, QString to, bool compare)
{
    FormQuery query = rangeQuery(from, to);
    // The flag is sent when it is off too, as "0", so the request always states the choice.
    query.append({QStringLiteral("compare"), compare ? QStringLiteral("1") : QStringLiteral("0")});
    auto reading = getRecord(&m_client, withFormQuery(financePath(restaurantId, QStringLiteral("summary")), query),
                             "finance summary", &FinanceSummary::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<Analytics> ReportsApi::analytics(QString restaurantId, QString from, QString to)
{
    auto reading = getRecord(
        &m_client, withFormQuery(financePath(restaurantId, QStringLiteral("analytics")), rangeQuery(from, to)),
        "finance analytics", &Analytics::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<CustomersReport> ReportsApi::customers(QString restaurantId, QString from, QString to)
{
    auto reading = getRecord(
        &m_client, withFormQuery(financePath(restaurantId, QStringLiteral("customers")), rangeQuery(from, to)),
        "finance customers", &CustomersReport::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<ExpensesList> ReportsApi::expenses(QString restaurantId, QString from, QString to)
{
    auto reading =
        getRecord(&m_client, withFormQuery(financePath(restaurantId, QStringLiteral("expenses")), rangeQuery(from, to)),
                  "finance expenses", &ExpensesList::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<QString>> ReportsApi::createExpense(QString restaurantId, ExpenseInput expense)
{
    // With false, the end date goes out as the input holds it, whatever the recurrence.
    auto call = m_client.postJson(financePath(restaurantId, QStringLiteral("expenses")), expenseBody(expense, false));
    const QJsonObject answer = co_await std::move(call);
    const QJsonValue nested = answer.value(QLatin1String("expense"));
    // An "expense" object takes precedence, and the outer id is then not tried: {"expense": {},
    // "id": "a"} gives none, while {"id": "a"} gives "a".
    const QJsonValue id =
        nested.isObject() ? nested.toObject().value(QLatin1String("id")) : answer.value(QLatin1String("id"));
    if (id.isString() && !id.toString().isEmpty())
        co_return id.toString();
    // None here does not mean that the creation failed, since a failed request throws at the
    // co_await above. It only says that the answer held no non-empty text id.
    co_return std::nullopt;
}

QCoro::Task<> ReportsApi::updateExpense(QString restaurantId, QString expenseId, ExpenseInput expense)
{
    // With true, an expense switched to "NONE" loses an end date left over from its repeating
    // time.
    auto call = m_client.patchJson(expensePath(restaurantId, expenseId), expenseBody(expense, true));
    co_await std::move(call);
}

QCoro::Task<> ReportsApi::deleteExpense(QString restaurantId, QString expenseId)
{
    auto call = m_client.deleteNoContent(expensePath(restaurantId, expenseId));
    // There is no value to return, but the await is still needed: it holds the task open until the
    // answer is in and rethrows a failure to the caller.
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
    // The tail is all that sets this apart from deleteExpense; without it the same call would
    // address the expense itself.
    auto call = m_client.deleteNoContent(expensePath(restaurantId, expenseId, QStringLiteral("/attachment")));
    co_await std::move(call);
}

QCoro::Task<SalesReport> ReportsApi::salesReport(QString restaurantId, QString from, QString to, QString group)
{
    FormQuery query = rangeQuery(from, to);
    query.append({QStringLiteral("group"), group});
    // This report lies outside the "finance/" branch, so its path is built directly. The group is
    // passed on unchecked.
    auto reading = getRecord(&m_client, withFormQuery(organizationPath(restaurantId, u"reports/sales"), query),
                             "sales report", &SalesReport::fromJson);
    co_return co_await std::move(reading);
}

} // namespace velmora
