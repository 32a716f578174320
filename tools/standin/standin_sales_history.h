#pragma once

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::standin {

// A restaurant's past orders as the platform's sales report counts them: each day of the last year
// has its orders (more on Thursday to Saturday evenings, lunch and dinner peaks, delivery, pickup
// and dine-in), each made of the restaurant's menu items, a few rejected or cancelled. The same
// restaurant and day always give the same orders, so nothing is stored.
class StandinSalesHistory
{
public:
    struct Line
    {
        QString itemId;
        QJsonValue name; // the item's names by language
        int quantity = 1;
        qint64 totalMinor = 0;
    };
    struct Order
    {
        QString type;   // "DELIVERY", "PICKUP", "TABLE"
        QString status; // "COMPLETED", "REJECTED", "CANCELLED"
        int hour = 12;  // Algiers time
        QList<Line> lines;
        qint64 salesMinor = 0; // the items, without the delivery fee

        bool counted() const { return status == u"COMPLETED"; }
    };

    // How far back the history goes.
    static constexpr int days = 366;

    // The orders of `day` (none before the history starts or after `today`); on `today`, only those
    // placed before `hourNow`. `menu` is the restaurant's menu in menu order.
    static QList<Order> ordersOn(const QString& restaurantId, QDate day, QDate today, int hourNow,
                                 const QList<QJsonObject>& menu);

    // The average order of `orders` orders that sold `salesMinor`, rounded to the nearest minor
    // unit (a half away from zero) as every report of the platform gives it; none without orders.
    static std::optional<qint64> averageOrderMinor(qint64 salesMinor, int orders);

    // GET .../reports/sales over the history: periods of a day or of a week (from Monday), totals
    // and the five items sold most.
    static QJsonObject salesReport(const QString& restaurantId, QDate from, QDate to, const QString& group, QDate today,
                                   int hourNow, const QList<QJsonObject>& menu);
};

} // namespace velmora::standin
