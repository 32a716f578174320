#pragma once

#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"
#include "velmora_restaurant/tables/domain/table_board.h"
#include "velmora_restaurant/tables/domain/table_choice.h"
#include "velmora_restaurant/tables/domain/table_order_result.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;
class TokenStore;

// The table orders over the shared client: the live table board and the waiter's table order
// (/organizations/{org}/table-orders), and the handling of a table's requests (/dine-in). Every
// method takes the restaurant's organization id first; ids go into paths as single percent-encoded
// segments. Reads get the client's retries; posts are tried once.
//
// Failures of the exchange reach the caller as the client's ApiException; an answer of another
// shape than the call needs (or one unreadable record in it) fails with ApiFormatError.
class TableOrdersApi
{
public:
    // `client` (and `session`) must outlive the API. Without a session there is no current user.
    explicit TableOrdersApi(ApiClient& client);
    TableOrdersApi(ApiClient& client, const TokenStore& session);

    // The board.
    QCoro::Task<TableBoard> tableBoard(QString org);
    // POST .../table-orders/{id}/ready {}.
    QCoro::Task<> markTableReady(QString org, QString orderId);
    // POST .../dine-in/tables/{id}/requests/handle {"kind"}: "WAITER" or "BILL".
    QCoro::Task<> handleTableRequest(QString org, QString tableId, QString kind);
    // The signed-in user's id from the session's profile; none without a profile or an id.
    std::optional<QString> currentUserId() const;

    // The waiter's order.
    QCoro::Task<QList<TableChoice>> tableChoices(QString org);
    // GET .../table-orders/menu: the waiter's menu.
    QCoro::Task<QList<MenuItem>> tableMenu(QString org);
    // POST .../table-orders with the waiter's order body as it is.
    QCoro::Task<TableOrderResult> placeTable(QString org, QJsonObject body);
    // The platform's catalogue of item types (GET /item-types, public), for the items' pictures.
    QCoro::Task<QList<ItemType>> itemTypes();

private:
    QCoro::Task<QJsonValue> get(QString path);
    QCoro::Task<> post(QString path, QJsonValue body);

    ApiClient& m_client;
    const TokenStore* m_session{nullptr};
};

} // namespace velmora
