/*
 * Reads and changes a restaurant's dine-in tables, one client call per method. The two reads check
 * that the answer is an object before making a record of it, create() ignores what comes back, and
 * rotateQr() takes a single text out of it. Nothing is cached here, so a board fetched earlier
 * does not show a new table until it is read again.
 */
#include "velmora_restaurant/tables/data/tables_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_answer.h"

namespace velmora {

namespace {

QString tablesPath(const QString& org)
{
    return organizationPath(org, u"dine-in/tables");
}

// Only the id is encoded; `rest` must start with its own slash. Table "7" with "/stats" ends in
// "/dine-in/tables/7/stats".
QString tablePath(const QString& org, const QString& tableId, QStringView rest)
{
    return tablesPath(org) + u'/' + pathSegment(tableId) + rest.toString();
}

} // namespace

TablesApi::TablesApi(ApiClient& client) : m_client{client} {}

QCoro::Task<TablesBoard> TablesApi::board(QString org)
{
    auto call = m_client.getJson(tablesPath(org));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("tables board", &TablesBoard::fromJson, requireObject(answer, "tables board"));
}

QCoro::Task<> TablesApi::create(QString org, QString label, int seats, QString section)
{
    QJsonObject body{{QStringLiteral("label"), label}, {QStringLiteral("seats"), seats}};
    if (!section.isEmpty())
        body.insert(QStringLiteral("section"), section);
    auto call = m_client.postJson(tablesPath(org), QJsonValue(body));
    co_await std::move(call);
}

QCoro::Task<TableStats> TablesApi::stats(QString org, QString tableId)
{
    auto call = m_client.getJson(tablePath(org, tableId, u"/stats"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("table stats", &TableStats::fromJson, requireObject(answer, "table stats"));
}

QCoro::Task<QString> TablesApi::rotateQr(QString org, QString tableId)
{
    auto call = m_client.postJson(tablePath(org, tableId, u"/qr/rotate"));
    const QJsonObject answer = co_await std::move(call);
    const QJsonValue url = answer.value(QLatin1String("qrUrl"));
    // A missing member is undefined and so no string either: it fails here, where toString() alone
    // would return an empty URL as if the rotation had given one.
    if (!url.isString())
        throwAnswerFormatError("new QR code", "\"qrUrl\" is not a text");
    co_return url.toString();
}

} // namespace velmora
