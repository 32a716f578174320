#include "velmora_restaurant/counter/data/pos_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/path_segment.h"

#include <QJsonValue>

namespace velmora {

namespace {

QString orgPath(const QString& org)
{
    return QStringLiteral("/organizations/") + pathSegment(org);
}

QString receiptPath(const QString& org, const QString& orderId)
{
    return orgPath(org) + QStringLiteral("/receipts/orders/") + pathSegment(orderId);
}

QJsonObject requireObject(const QJsonValue& answer, const char* what)
{
    if (!answer.isObject())
        throw ApiFormatError(std::string(what) + ": the answer is not an object");
    return answer.toObject();
}

} // namespace

PosApi::PosApi(ApiClient& client) : m_client{client} {}

QCoro::Task<QJsonObject> PosApi::kitchenTicket(QString org, QString orderId, std::optional<int> round)
{
    ApiClient::Query query;
    if (round)
        query.insert(QStringLiteral("round"), QString::number(*round));
    const QJsonValue answer =
        co_await m_client.getJson(receiptPath(org, orderId) + QStringLiteral("/kitchen-ticket"), query);
    co_return requireObject(answer, "kitchen ticket");
}

QCoro::Task<QJsonObject> PosApi::receipt(QString org, QString orderId, bool reprint)
{
    ApiClient::Query query;
    if (reprint)
        query.insert(QStringLiteral("reprint"), QStringLiteral("1"));
    const QJsonValue answer = co_await m_client.getJson(receiptPath(org, orderId), query);
    co_return requireObject(answer, "receipt");
}

QCoro::Task<QJsonObject> PosApi::zReportRaw(QString org, std::optional<QString> date)
{
    ApiClient::Query query;
    if (date)
        query.insert(QStringLiteral("date"), *date);
    const QJsonValue answer = co_await m_client.getJson(orgPath(org) + QStringLiteral("/pos/z-report"), query);
    co_return requireObject(answer, "Z report");
}

} // namespace velmora
