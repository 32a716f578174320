#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;

// The data of the documents the platform prepares for printing, over the shared client. Every
// method takes the restaurant's organization id first; ids go into paths as single percent-encoded
// segments. Failures of the exchange reach the caller as the client's ApiException; an answer that
// is not an object fails with ApiFormatError.
class TicketDataApi
{
public:
    // `client` must outlive the API.
    explicit TicketDataApi(ApiClient& client);

    // GET /organizations/{org}/receipts/orders/{order}/kitchen-ticket, with "round" only when a
    // round of additions is given: the kitchen ticket data.
    QCoro::Task<QJsonObject> kitchenTicket(QString org, QString orderId, std::optional<int> round = std::nullopt);
    // GET /organizations/{org}/receipts/orders/{order}, with "reprint" = "1" only for a reprint:
    // the receipt data.
    QCoro::Task<QJsonObject> receipt(QString org, QString orderId, bool reprint = false);
    // GET /organizations/{org}/pos/z-report, with "date" (the day text as given) only when given;
    // without it the server's current business day: the Z report data as it came.
    QCoro::Task<QJsonObject> zReportRaw(QString org, std::optional<QString> date = std::nullopt);

private:
    ApiClient& m_client;
};

} // namespace velmora
