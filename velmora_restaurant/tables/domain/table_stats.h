#pragma once

#include <QJsonObject>

namespace velmora {

// The QR figures of one table today.
struct TableStats
{
    // Orders placed today through the table's code.
    qint64 ordersToday{0};
    // Customers who signed up through it.
    qint64 signups{0};
    // The average bill of those orders, in minor units.
    qint64 averageInvoiceMinor{0};

    // All three members are required numbers; throws JsonReadError otherwise.
    static TableStats fromJson(const QJsonObject& json);

    friend bool operator==(const TableStats&, const TableStats&) = default;
};

} // namespace velmora
