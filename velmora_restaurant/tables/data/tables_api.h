#pragma once

#include "velmora_restaurant/tables/domain/table_stats.h"
#include "velmora_restaurant/tables/domain/tables_board.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

class ApiClient;

// The dine-in tables of a restaurant on the platform (/organizations/{org}/dine-in/tables). Ids go
// into paths as single percent-encoded segments. Failures of the exchange reach the caller as the
// client's ApiException; an answer of another shape fails with ApiFormatError.
class TablesApi
{
public:
    // `client` must outlive the API.
    explicit TablesApi(ApiClient& client);

    // GET .../dine-in/tables.
    QCoro::Task<TablesBoard> board(QString org);
    // POST .../dine-in/tables {"label", "seats", "section"}; "section" only when not empty.
    QCoro::Task<> create(QString org, QString label, int seats, QString section);
    // GET .../dine-in/tables/{table}/stats.
    QCoro::Task<TableStats> stats(QString org, QString tableId);
    // POST .../dine-in/tables/{table}/qr/rotate without a body: the table's new QR URL.
    QCoro::Task<QString> rotateQr(QString org, QString tableId);

private:
    ApiClient& m_client;
};

} // namespace velmora
