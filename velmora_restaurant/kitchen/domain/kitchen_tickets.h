#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace velmora {

// The kitchen display's answer: its tickets and the display settings that come with them.
struct KitchenTickets
{
    bool groupSimilar{false};
    // "KDS" or "PRINT_ONLY".
    QString kitchenMode{QStringLiteral("KDS")};
    qint64 lateMinutes{15};
    // One ticket per order: a later ticket of an order already listed is left out (an order has one
    // ticket, and every action addresses the order). Tickets without an order id are all kept.
    QList<KitchenTicket> tickets;
    // How many tickets were left out that way.
    qsizetype repeatedOrders{0};
    qint64 warnMinutes{8};

    // Throws JsonReadError when "settings" is not an object, "tickets" not a list of readable
    // tickets, or the minutes are not numbers.
    static KitchenTickets fromJson(const QJsonObject& json);

    friend bool operator==(const KitchenTickets&, const KitchenTickets&) = default;
};

} // namespace velmora
