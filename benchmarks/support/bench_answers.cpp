/*
 * Builds the JSON that the benchmarks are served: a counter menu, a kitchen ticket and a sales
 * report. Each value comes from index arithmetic, with no clock and no random source, so the same
 * arguments give the same answer on each run and timings stay comparable. The remainders use
 * different divisors, so discounts, stock, channels and order types mix instead of moving
 * together. The three builders share no state and can be called in any order.
 */
#include "benchmarks/support/bench_answers.h"

#include "velmora_restaurant/menu/domain/item_type_icon.h"

#include <QDate>
#include <QStringList>

#include <algorithm>

namespace velmora::bench {

QJsonArray counterMenuJson(int count, int version, const QString& photos)
{
    // The list of types must not be empty: its size is the divisor that picks a type below.
    const QStringList types = itemTypeIconKeys();
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        const QString id = QStringLiteral("i%1").arg(i);
        // Item 35 at version 2 is in "Catégorie 1" (35 / 30), costs 45000 + 3500 + 1000 = 49500,
        // has the discount of 10 (35 % 7 is 0) and is not sold out (35 % 11 is 2).
        QJsonObject item{
            {"id", id},
            {"category", QStringLiteral("Catégorie %1").arg(i / 30)},
            {"name", QJsonObject{{"ar", QStringLiteral("صنف %1").arg(i)}, {"fr", QStringLiteral("Plat %1").arg(i)}}},
            {"sizes", QJsonArray{QJsonObject{{"id", id + "-s"}, {"priceMinor", 45000 + i * 100 + version * 500}}}},
            {"discountPercentNow", i % 7 == 0 ? 10 : 0},
            {"soldOut", i % 11 == 0}};
        // An item has either a photo or a type, never both. As 3 and 20 share no factor, the items
        // with photos reach all twenty: item 63 takes photo 3.
        if (!photos.isEmpty() && i % 3 == 0)
            item.insert("images", QJsonArray{photos + QStringLiteral("/photos/%1.png").arg(i % 20)});
        else
            item.insert("itemType", types[i % types.size()]);
        items.append(item);
    }
    return items;
}

QJsonObject kitchenTicketJson(int i, int version, qint64 waited)
{
    // One station for each possible line: lineCount is at most 3 for an `i` from 0 up, so `l`
    // stays inside.
    const char* stations[] = {"HOT", "HOT", "COLD"};
    const int lineCount = 1 + i % 3;
    QJsonArray lines;
    for (int l = 0; l < lineCount; ++l) {
        // Only the first line can be started, under the same condition as `preparing` below:
        // change both together, or a ticket's column would disagree with its lines.
        const bool started = (i + version) % 3 == 0 && l == 0;
        // Ten ids are set aside for each ticket and at most three used, so ids never meet: ticket
        // 12 has 120, 121 and 122.
        lines.append(QJsonObject{{"id", i * 10 + l},
                                 {"name", QJsonObject{{"ar", QStringLiteral("طبق %1").arg(l + i % 7)},
                                                      {"fr", QStringLiteral("Plat %1").arg(l + i % 7)}}},
                                 {"quantity", 1 + (i + l) % 3},
                                 {"station", stations[l]},
                                 {"status", started ? "PREPARING" : "NEW"},
                                 {"sizeName", l % 2 ? QJsonValue("Grand") : QJsonValue()},
                                 {"optionNames", l == 1 ? QJsonArray{"Fromage", "Olives"} : QJsonArray{}},
                                 // A ticket changed by a poll says so in its note: its card must change.
                                 {"note", l == lineCount - 1 && (i % 5 == 0 || version > 0)
                                              ? QJsonValue(QStringLiteral("Sans piment %1").arg(version))
                                              : QJsonValue()}});
    }
    // Each version moves about a third of the tickets into this column and as many out. Ticket 4
    // is NEW at version 0 (4 % 3 is 1), PREPARING at version 2 (6 % 3 is 0) and NEW again at
    // version 3.
    const bool preparing = (i + version) % 3 == 0;
    return QJsonObject{{"orderId", QStringLiteral("o%1").arg(i)},
                       {"number", 100 + i},
                       {"channel", i % 2 ? "ONLINE" : "IN_STORE"},
                       {"type", i % 3 == 0   ? "TABLE"
                                : i % 3 == 1 ? "DELIVERY"
                                             : "PICKUP"},
                       {"tableLabel", QString::number(i % 12 + 1)},
                       {"origin", QJsonObject{{"kind", "STAFF"}, {"staffName", "Nadia"}}},
                       {"customerName", "Samir"},
                       {"column", preparing ? "PREPARING" : "NEW"},
                       {"waitSeconds", 60 * (i % 20) + waited},
                       {"rush", i % 9 == 0},
                       {"lines", lines}};
}

// `days` must be at least 1, as the average divides by the orders of all days; each day brings 20
// or more.
QJsonObject salesReportJson(int days, int items)
{
    QJsonArray periods;
    qint64 total = 0;
    int orders = 0;
    const QDate first(2024, 3, 1);
    for (int i = 0; i < days; ++i) {
        // Runs from 20 to 34. Day 3 has 20 + 21 % 15 = 26 orders: 8 delivered, 8 picked up and the
        // remaining 10 at tables, so the three kinds always add up to the count.
        const int count = 20 + (i * 7) % 15;
        const qint64 sales = 1500000 + (i * 7919) % 900000;
        periods.append(QJsonObject{{"start", first.addDays(i).toString(Qt::ISODate)},
                                   {"ordersCount", count},
                                   {"salesMinor", sales},
                                   {"deliveryOrders", count / 3},
                                   {"pickupOrders", count / 3},
                                   {"tableOrders", count - 2 * (count / 3)}});
        // Summed in 64 bits: at 1,500,000 or more a day, 1,432 days already pass what 32 bits
        // hold.
        total += sales;
        orders += count;
    }
    QJsonArray top;
    for (int i = 0; i < items; ++i) {
        // Falls by one per item and stays at 1 from item 499 on, so the list is in descending
        // order, by quantity and by total alike.
        const int quantity = std::max(1, 500 - i);
        top.append(QJsonObject{{"itemId", QStringLiteral("i%1").arg(i)},
                               {"name", QJsonObject{{"ar", QStringLiteral("طبق %1").arg(i)},
                                                    {"fr", QStringLiteral("Plat du jour n° %1").arg(i)},
                                                    {"en", QStringLiteral("Dish %1").arg(i)}}},
                               {"quantity", quantity},
                               {"totalMinor", qint64(quantity) * 90000}});
    }
    // Both ends are included: 31 days run from 2024-03-01 to 2024-03-31.
    return {{"from", first.toString(Qt::ISODate)},
            {"to", first.addDays(days - 1).toString(Qt::ISODate)},
            {"group", "day"},
            {"periods", periods},
            {"totals", QJsonObject{{"ordersCount", orders},
                                   {"salesMinor", total},
                                   {"avgOrderMinor", total / orders},
                                   {"rejectedCount", 31},
                                   {"cancelledCount", 12}}},
            {"topItems", top}};
}

} // namespace velmora::bench
