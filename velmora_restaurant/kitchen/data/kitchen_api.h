#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_load.h"
#include "velmora_restaurant/kitchen/domain/kitchen_tickets.h"
#include "velmora_restaurant/kitchen/domain/station_item.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;

// The kitchen display's API over the shared client (/organizations/{org}/kitchen): the tickets,
// the load, the items' stations and the orders' and lines' progress. Every method takes the
// restaurant's organization id first; ids go into paths as single percent-encoded segments. Reads
// get the client's retries; posts and puts are tried once.
//
// Failures of the exchange reach the caller as the client's ApiException; an answer of another
// shape than the call needs (or one unreadable record in it) fails with ApiFormatError.
class KitchenApi
{
public:
    // `client` must outlive the API.
    explicit KitchenApi(ApiClient& client);

    // GET .../kitchen/tickets, with "station" only when given. A long answer is read, tickets and
    // all, off the window's thread.
    QCoro::Task<KitchenTickets> tickets(QString org, std::optional<QString> station = std::nullopt);
    // Lets go of tickets read from a long answer, once no longer shown, off the window's thread; the
    // memory of many is given back to the system after.
    void letGo(QList<KitchenTicket> tickets);
    // About what one ticket of a few lines holds in memory, its texts and lists with it.
    static constexpr qint64 ticketBytes = 2048;
    QCoro::Task<KitchenLoad> load(QString org);
    QCoro::Task<QList<StationItem>> stationItems(QString org);
    // PUT .../kitchen/items/stations {"itemIds", "station"}.
    QCoro::Task<> setStations(QString org, QStringList itemIds, QString station);
    // POST .../kitchen/orders/{id}/recall without a body.
    QCoro::Task<> recall(QString org, QString orderId);
    // POST .../kitchen/orders/{id}/done {"station"} when given, else {}.
    QCoro::Task<> doneOrder(QString org, QString orderId, std::optional<QString> station = std::nullopt);
    // POST .../kitchen/lines/{id}/status {"status"}.
    QCoro::Task<> setLineStatus(QString org, qint64 lineId, QString status);
    // POST .../kitchen/orders/{id}/rush {"rush"}.
    QCoro::Task<> setRush(QString org, QString orderId, bool rush);

private:
    QCoro::Task<QJsonValue> get(QString path);
    QCoro::Task<> post(QString path, std::optional<QJsonValue> body);

    ApiClient& m_client;
};

} // namespace velmora
