/*
 * Fetches the data of kitchen tickets, receipts and Z reports as JSON objects. Each method builds
 * a path under the organization, adds its optional query entry, awaits the client and has the
 * answer checked to be an object before returning it. Nothing is kept between calls.
 */
#include "velmora_restaurant/printing/data/ticket_data_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonValue>

namespace velmora {

namespace {

QString receiptPath(const QString& org, const QString& orderId)
{
    const QString resource = QStringLiteral("receipts/orders/") + pathSegment(orderId);
    return organizationPath(org, resource);
}

} // namespace

TicketDataApi::TicketDataApi(ApiClient& client) : m_client{client} {}

// The coroutine owns these by-value arguments, so they stay valid across the co_await even when
// the caller's strings are gone.
QCoro::Task<QJsonObject> TicketDataApi::kitchenTicket(QString org, QString orderId, std::optional<int> round)
{
    ApiClient::Query query;
    // Tests whether a round was given, not its value, so round 0 is sent as "0".
    if (round)
        query.insert(QStringLiteral("round"), QString::number(*round));
    const QJsonValue answer =
        co_await m_client.getJson(receiptPath(org, orderId) + QStringLiteral("/kitchen-ticket"), query);
    co_return requireObject(answer, "kitchen ticket");
}

QCoro::Task<QJsonObject> TicketDataApi::receipt(QString org, QString orderId, bool reprint)
{
    ApiClient::Query query;
    if (reprint)
        query.insert(QStringLiteral("reprint"), QStringLiteral("1"));
    const QJsonValue answer = co_await m_client.getJson(receiptPath(org, orderId), query);
    co_return requireObject(answer, "receipt");
}

QCoro::Task<QJsonObject> TicketDataApi::zReportRaw(QString org, std::optional<QString> date)
{
    ApiClient::Query query;
    if (date)
        query.insert(QStringLiteral("date"), *date);
    const QJsonValue answer = co_await m_client.getJson(organizationPath(org, u"pos/z-report"), query);
    co_return requireObject(answer, "Z report");
}

} // namespace velmora
