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
    // The warn and late thresholds are held to a year where they are read: the display works them
    // out in seconds, which a platform's absurd figure would take past the range of qint64.
    static constexpr qint64 maxMinutes = 366 * 24 * 60;

    // Throws JsonReadError when "settings" is not an object, "tickets" not a list of readable
    // tickets, or the minutes are not numbers.
    static KitchenTickets fromJson(const QJsonObject& json);

    friend bool operator==(const KitchenTickets&, const KitchenTickets&) = default;
};

} // namespace velmora
