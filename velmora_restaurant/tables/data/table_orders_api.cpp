/*
 * Turns calls about table orders into requests over the shared client, and the answers into typed
 * records. The board, table and menu reads go through get(), whose raw JSON is checked for its
 * outer shape before the records are read. Posts whose answer is not needed go through post();
 * placing an order calls the client directly because its answer is read.
 */
#include "velmora_restaurant/tables/data/table_orders_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/storage/token_store.h"
#include "velmora_restaurant/menu/data/menu_api.h"

#include <QJsonValue>

namespace velmora {

namespace {

// `rest` is appended as it is, so it must bring its leading slash and have its ids already
// encoded. Left empty, it gives the collection's own path, to which placeTable() posts.
QString tableOrdersPath(const QString& org, QStringView rest = {})
{
    return organizationPath(org, u"table-orders") + rest.toString();
}

} // namespace

TableOrdersApi::TableOrdersApi(ApiClient& client) : m_client{client} {}

TableOrdersApi::TableOrdersApi(ApiClient& client, const TokenStore& session) : m_client{client}, m_session{&session} {}

// The path is taken by value: a coroutine keeps its parameters in its frame, so the text does not
// depend on the caller's temporary.
QCoro::Task<QJsonValue> TableOrdersApi::get(QString path)
{
    auto call = m_client.getJson(std::move(path));
    co_return co_await std::move(call);
}

// The answer's content is dropped; a caller learns of failure only through an exception.
QCoro::Task<> TableOrdersApi::post(QString path, QJsonValue body)
{
    auto call = m_client.postJson(std::move(path), std::move(body));
    co_await std::move(call);
}

// The board.

QCoro::Task<TableBoard> TableOrdersApi::tableBoard(QString org)
{
    const QJsonObject answer = requireObject(co_await get(tableOrdersPath(org, u"/board")), "table board");
    co_return readRecord("table board", &TableBoard::fromJson, answer);
}

QCoro::Task<> TableOrdersApi::markTableReady(QString org, QString orderId)
{
    // Not a coroutine itself: it hands back post()'s task, which owns its path and body, so the
    // arguments here may end first. Order "17" gives "/17/ready" after the base path.
    return post(tableOrdersPath(org, QString(QLatin1Char('/') + pathSegment(orderId) + QStringLiteral("/ready"))),
                QJsonObject());
}

QCoro::Task<> TableOrdersApi::handleTableRequest(QString org, QString tableId, QString kind)
{
    // This action lives under "dine-in" and not "table-orders", so the path is built without
    // tableOrdersPath().
    const QString resource =
        QStringLiteral("dine-in/tables/") + pathSegment(tableId) + QStringLiteral("/requests/handle");
    return post(organizationPath(org, resource), QJsonObject{{QStringLiteral("kind"), kind}});
}

std::optional<QString> TableOrdersApi::currentUserId() const
{
    return m_session ? m_session->userId() : std::nullopt;
}

// The waiter's order.

QCoro::Task<QList<TableChoice>> TableOrdersApi::tableChoices(QString org)
{
    const QJsonValue answer = co_await get(tableOrdersPath(org, u"/tables"));
    co_return readRecords("table choices", &TableChoice::fromJson, requireObjects(answer, "table choices"));
}

QCoro::Task<QList<MenuItem>> TableOrdersApi::tableMenu(QString org)
{
    const QJsonValue answer = co_await get(tableOrdersPath(org, u"/menu"));
    co_return readRecords("menu", &MenuItem::fromJson, requireObjects(answer, "menu"));
}

QCoro::Task<QList<ItemType>> TableOrdersApi::itemTypes()
{
    return MenuApi::itemTypesOver(m_client);
}

QCoro::Task<TableOrderResult> TableOrdersApi::placeTable(QString org, QJsonObject body)
{
    auto call = m_client.postJson(tableOrdersPath(org), QJsonValue(std::move(body)));
    // The client already yields an object for a post, so no requireObject() is needed as it is for
    // the reads.
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("table order", &TableOrderResult::fromJson, answer);
}

} // namespace velmora
