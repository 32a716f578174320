/*
 * Builds the JSON that stands in for the server's order history: one function makes a single
 * order, the other a page of them, deriving number, status, type and total from the order's
 * position so that a test can predict what a tile shows.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace velmora::test {

// A past order as the history answers it.
inline QJsonObject historyOrder(const QString& id, const QString& status = QStringLiteral("COMPLETED"),
                                qint64 totalMinor = 185000, const QString& type = QStringLiteral("DELIVERY"))
{
    // The number comes from the digits after the last dash: "h-4" gives 1004, and a tail that is
    // not a number gives 1000.
    return QJsonObject{{"id", id},
                       {"number", 1000 + id.mid(id.lastIndexOf(u'-') + 1).toInt()},
                       {"type", type},
                       {"status", status},
                       {"totalMinor", totalMinor},
                       {"placedAt", "2026-12-12T19:42:00Z"},
                       {"completedAt", "2026-12-12T20:20:00Z"}};
}

// One history answer: `count` orders numbered from `first`, of `total` matching ones.
inline QJsonObject historyAnswer(int total, int count, int first = 1, const QString& prefix = QStringLiteral("h"))
{
    static const QStringList statuses{"COMPLETED", "REJECTED", "CANCELLED"};
    QJsonArray orders;
    for (int i = 0; i < count; ++i) {
        const int n = first + i;
        // Order 4, for example, is REJECTED (4 % 3 is 1), PICKUP (even) and totals 100000.
        orders.append(historyOrder(prefix + QLatin1Char('-') + QString::number(n), statuses[n % 3], 90000 + n * 2500,
                                   n % 2 ? QStringLiteral("DELIVERY") : QStringLiteral("PICKUP")));
    }
    return QJsonObject{{"total", total}, {"orders", orders}};
}

} // namespace velmora::test
