/*
 * Invents a restaurant's past orders from a seeded random generator and adds them up into a sales
 * report. ordersOn seeds the generator from the restaurant id and the day, so the number and
 * sequence of random draws decide the result: one more draw in its loop changes the orders that
 * follow. salesReport calls ordersOn for each day of the range and folds the completed orders into
 * periods, totals and best sellers in one pass. Both work from the menu they are handed, so a
 * changed menu changes past days too.
 */
#include "tools/standin/standin_sales_history.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace velmora::standin {

namespace {

// A restaurant id's own number, the same in every run (qHash is seeded per process).
quint32 stableHash(const QString& text)
{
    // Unsigned arithmetic wraps at 32 bits by definition, so a long id is no problem. Another
    // start value or multiplier would give restaurants a different past.
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

qint64 priceOf(const QJsonObject& item)
{
    // An item with sizes sells at its first size's price, whatever its own priceMinor says; 50000
    // stands in when the price is missing or not a whole number.
    const QJsonArray sizes = item.value("sizes").toArray();
    if (!sizes.isEmpty())
        return sizes.first().toObject().value("priceMinor").toInteger(50000);
    return item.value("priceMinor").toInteger(50000);
}

// Busier at lunch and dinner.
constexpr int kHours[] = {11, 12, 12, 13, 13, 13, 14, 15, 17, 18, 19, 19, 20, 20, 20, 21, 21, 22};

} // namespace

QList<StandinSalesHistory::Order> StandinSalesHistory::ordersOn(const QString& restaurantId, QDate day, QDate today,
                                                                int hourNow, const QList<QJsonObject>& menu)
{
    QList<Order> orders;
    // The oldest day with orders is today minus 366, itself included. An empty menu has to leave
    // here because the draws below take a remainder by menu.size().
    if (menu.isEmpty() || day > today || day < today.addDays(-days))
        return orders;
    std::mt19937 random(stableHash(restaurantId) ^ quint32(day.toJulianDay()));
    const int weekday = day.dayOfWeek(); // 1 = Monday
    const bool weekend = weekday == 4 || weekday == 5 || weekday == 6;
    // Thursday to Saturday get 22 to 30 orders and the other days 14 to 22, since the remainder by
    // 9 adds 0 to 8.
    const int count = (weekend ? 22 : 14) + int(random() % 9);
    for (int i = 0; i < count; ++i) {
        Order order;
        order.hour = kHours[random() % std::size(kHours)];
        // Of the ten values, 0 to 4 give a delivery, 5 to 7 a pickup, 8 and 9 a table: roughly 50,
        // 30 and 20 percent.
        const quint32 kind = random() % 10;
        order.type = kind < 5   ? QStringLiteral("DELIVERY")
                     : kind < 8 ? QStringLiteral("PICKUP")
                                : QStringLiteral("TABLE");
        const quint32 fate = random() % 40;
        order.status = fate == 0   ? QStringLiteral("REJECTED")
                       : fate == 1 ? QStringLiteral("CANCELLED")
                                   : QStringLiteral("COMPLETED");
        const int lines = 1 + int(random() % 3);
        for (int l = 0; l < lines; ++l) {
            // The first items of the menu sell most.
            const auto pick =
                std::min<qsizetype>(menu.size() - 1, qsizetype(random() % 6 + random() % menu.size()) / 2);
            // The clamp in pick matters for menus of fewer than five items: with 4 items the
            // largest draw is (5 + 3) / 2 = 4, one past the last index.
            const QJsonObject& item = menu.at(pick);
            Line line{item.value("id").toString(), item.value("name"), 1 + int(random() % 3), 0};
            line.totalMinor = priceOf(item) * line.quantity;
            order.salesMinor += line.totalMinor;
            order.lines.append(line);
        }
        // Dropped only after all its draws are made, so the remaining orders stay the same as the
        // day goes on. With hourNow 14, orders of hours 11 to 13 are kept and those of 14 are not
        // there yet.
        if (day == today && order.hour >= hourNow)
            continue;
        orders.append(order);
    }
    return orders;
}

QJsonObject StandinSalesHistory::salesReport(const QString& restaurantId, QDate from, QDate to, const QString& group,
                                             QDate today, int hourNow, const QList<QJsonObject>& menu)
{
    struct Sold
    {
        QJsonValue name;
        int quantity = 0;
        qint64 totalMinor = 0;
    };
    const bool weekly = group == u"week";
    QJsonArray periods;
    QJsonObject period;
    qint64 orders = 0, sales = 0, rejected = 0, cancelled = 0;
    QHash<QString, Sold> sold;
    QStringList soldOrder;
    // The first call finds an empty period and appends nothing, so the loop can close before
    // opening without a special case for the first day.
    const auto closePeriod = [&periods, &period] {
        if (!period.isEmpty())
            periods.append(period);
        period = {};
    };
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        // A weekly period opens on the first day asked for and then on Mondays. From a Wednesday
        // (3), start is the day plus 1 - 3, the Monday two days earlier, though only the days from
        // that Wednesday are counted.
        if (!weekly || day == from || day.dayOfWeek() == 1) {
            closePeriod();
            const QDate start = weekly ? day.addDays(1 - day.dayOfWeek()) : day;
            period = QJsonObject{{"start", start.toString(Qt::ISODate)},
                                 {"ordersCount", 0},
                                 {"salesMinor", 0},
                                 {"deliveryOrders", 0},
                                 {"pickupOrders", 0},
                                 {"tableOrders", 0}};
        }
        for (const Order& order : ordersOn(restaurantId, day, today, hourNow, menu)) {
            if (order.status == u"REJECTED")
                ++rejected;
            if (order.status == u"CANCELLED")
                ++cancelled;
            // Rejected and cancelled orders reach the totals through their own counters alone;
            // their money and items stay out of the report.
            if (!order.counted())
                continue;
            ++orders;
            sales += order.salesMinor;
            const QString typeKey = order.type == u"DELIVERY" ? QStringLiteral("deliveryOrders")
                                    : order.type == u"PICKUP" ? QStringLiteral("pickupOrders")
                                                              : QStringLiteral("tableOrders");
            period.insert(typeKey, period.value(typeKey).toInteger() + 1);
            period.insert("ordersCount", period.value("ordersCount").toInteger() + 1);
            period.insert("salesMinor", period.value("salesMinor").toInteger() + order.salesMinor);
            for (const Line& line : order.lines) {
                // QHash has no stable iteration order, so soldOrder remembers the order in which
                // items first sold.
                if (!sold.contains(line.itemId))
                    soldOrder.append(line.itemId);
                Sold& entry = sold[line.itemId];
                entry.name = line.name;
                entry.quantity += line.quantity;
                entry.totalMinor += line.totalMinor;
            }
        }
    }
    closePeriod();
    // Ranks by quantity, not by money. The stable sort leaves items with equal quantities in the
    // order they first sold, which keeps the answer repeatable.
    std::stable_sort(soldOrder.begin(), soldOrder.end(),
                     [&sold](const QString& a, const QString& b) { return sold[a].quantity > sold[b].quantity; });
    QJsonArray top;
    for (const QString& id : soldOrder.mid(0, 5)) {
        const Sold& entry = sold[id];
        top.append(QJsonObject{
            {"itemId", id}, {"name", entry.name}, {"quantity", entry.quantity}, {"totalMinor", entry.totalMinor}});
    }
    QJsonObject totals{
        {"ordersCount", orders}, {"salesMinor", sales}, {"rejectedCount", rejected}, {"cancelledCount", cancelled}};
    const std::optional<qint64> average = averageOrderMinor(sales, orders);
    totals.insert("avgOrderMinor", average ? QJsonValue(*average) : QJsonValue(QJsonValue::Null));
    return QJsonObject{{"from", from.toString(Qt::ISODate)},
                       {"to", to.toString(Qt::ISODate)},
                       {"group", weekly ? "week" : "day"},
                       {"periods", periods},
                       {"totals", totals},
                       {"topItems", top}};
}

std::optional<qint64> StandinSalesHistory::averageOrderMinor(qint64 salesMinor, int orders)
{
    if (orders <= 0)
        return std::nullopt;
    // The remainder has the sign of salesMinor, hence the abs. 1001 over 2 orders gives 500 rest
    // 1, and 2 * 1 >= 2 rounds to 501; 1000 over 3 gives 333 rest 1, and 2 < 3 leaves 333.
    const qint64 rest = salesMinor % orders;
    return salesMinor / orders + (2 * std::abs(rest) >= orders ? (salesMinor < 0 ? -1 : 1) : 0);
}

} // namespace velmora::standin
