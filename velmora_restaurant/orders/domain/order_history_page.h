#pragma once

#include "velmora_restaurant/orders/domain/order.h"

#include <QJsonObject>
#include <QList>

namespace velmora {

// One page of the order history.
struct OrderHistoryPage
{
    int total{0}; // orders matching the filter on the server, over all pages
    QList<Order> orders;

    // "total" (a number, 0 when absent) and "orders" (a list of order objects, empty when absent).
    // Throws JsonReadError on a member of another type or an unreadable order.
    static OrderHistoryPage fromJson(const QJsonObject& json);

    bool operator==(const OrderHistoryPage&) const = default;
};

} // namespace velmora
