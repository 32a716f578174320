/*
 * Builds fixed JSON answers for a restaurant's finance summary, analytics and customers, and
 * serves them from a fake server to the finance tabs under test. Small builders make the repeated
 * channel and item objects, and the larger ones assemble them into whole answers whose totals
 * agree with their parts. Tests either parse an answer directly or let the rig serve it to a real
 * tab. The rig keeps one editable copy of each answer, which its routes read when a request
 * arrives. Two colour helpers gather what the charts draw with and pick out what is too faint on
 * the dark card.
 */
#pragma once

#include "tests/restaurant/finance/screens/screens_rig.h"
#include "velmora_restaurant/finance/ui/donut_chart.h"
#include "velmora_restaurant/finance/ui/legend_row.h"
#include "velmora_restaurant/finance/ui/trend_chart.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace velmora::test {

inline const QString kSummaryPath = QStringLiteral("/organizations/{org}/finance/summary");
inline const QString kAnalyticsPath = QStringLiteral("/organizations/{org}/finance/analytics");
inline const QString kCustomersPath = QStringLiteral("/organizations/{org}/finance/customers");

inline QJsonObject channelJson(int orders, qint64 salesMinor)
{
    return QJsonObject{{"ordersCount", orders}, {"salesMinor", salesMinor}};
}

// A week of a busy restaurant as the platform sums it: eight channels, an estimated commission,
// fines, a partial recipe cost and expenses by category.
inline QJsonObject weekTotalsJson(qint64 scale = 100)
{
    // `scale` is a percentage applied to money only. It multiplies before dividing, so 211264 at
    // 88 becomes 185912, the fraction dropped. Counts and basis points stay as written; the
    // margins still hold because sales and profit shrink together.
    const auto s = [scale](qint64 v) { return v * scale / 100; };
    // The figures are tied together, so change them as a set. In-store and online orders give 104
    // + 78 = 182, and so do the three types plus `pos`: 71 + 30 + 48 + 33. The `qrTable` and
    // `staffTable` channels split TABLE: 22 + 49 = 71. Gross profit is sales less cost, 38450000 -
    // 13900000 = 24550000; net also takes off commission and expenses, giving 18040000, with the
    // fines left out. That net over sales is the 4692 basis points.
    return QJsonObject{
        {"ordersCount", 182},
        {"salesMinor", s(38450000)},
        {"avgOrderMinor", s(211264)},
        {"grossSalesMinor", s(39320000)},
        {"discountsMinor", s(870000)},
        {"channels", QJsonObject{{"inStore", channelJson(104, s(20150000))},
                                 {"online", channelJson(78, s(18300000))},
                                 {"byType", QJsonObject{{"TABLE", channelJson(71, s(14600000))},
                                                        {"PICKUP", channelJson(30, s(5200000))},
                                                        {"DELIVERY", channelJson(48, s(13100000))}}},
                                 {"qrTable", channelJson(22, s(4300000))},
                                 {"pos", channelJson(33, s(5550000))},
                                 {"staffTable", channelJson(49, s(10300000))}}},
        {"delivery", QJsonObject{{"ownFeesMinor", s(960000)}, {"ownOrders", 24}}},
        {"commissionMinor", s(2310000)},
        {"commissionEstimatedOrders", 6},
        {"finesMinor", s(150000)},
        {"finesCount", 2},
        {"cost", QJsonObject{{"status", "ESTIMATE"}, {"minor", s(13900000)}, {"partial", true}}},
        {"expensesMinor", s(4200000)},
        {"expensesByCategory", QJsonArray{QJsonObject{{"category", "RENT"}, {"amountMinor", s(2500000)}},
                                          QJsonObject{{"category", "SALARIES"}, {"amountMinor", s(1400000)}},
                                          QJsonObject{{"category", "UTILITIES"}, {"amountMinor", s(300000)}}}},
        {"grossProfitMinor", s(24550000)},
        {"netMinor", s(18040000)},
        {"grossMarginBp", 6385},
        {"netMarginBp", 4692}};
}

// The summary of 23 February to 1 March 2025, for the owner (costs and profit) or a manager, with
// or without the previous week.
inline QJsonObject summaryJson(bool owner = true, bool compare = true)
{
    QJsonObject current = weekTotalsJson();
    QJsonArray series;
    // The seven days add up to 38450000, the week's `salesMinor` at scale 100.
    const qint64 sales[] = {4200000, 3900000, 5100000, 6800000, 7450000, 6200000, 4800000};
    for (int i = 0; i < 7; ++i) {
        // The week crosses a month end: at i = 6 the pattern gives 2025-02-29, which 2025 does not
        // have, so it is replaced by 2025-03-01.
        QJsonObject day{{"day", QStringLiteral("2025-02-%1").arg(23 + i).replace("2025-02-29", "2025-03-01")},
                        {"ordersCount", 20 + 3 * i},
                        {"salesMinor", sales[i]},
                        {"commissionMinor", sales[i] / 16}};
        // A manager's days lack these keys altogether instead of holding zeros; the manager test
        // expects a daily export with no cost, expenses or net column.
        if (owner) {
            // Close to the week's own cost ratio of about 36.2%, so the days' costs come near the
            // weekly total without matching it. The flat 600000 of expenses does match: seven days
            // make 4200000.
            day.insert("costMinor", sales[i] * 36 / 100);
            day.insert("expensesMinor", 600000);
            // 24 February is the one losing day. The Overview tests look for it at row 5 of the
            // latest-first table and as -2500.00 in row 1 of the export.
            day.insert("netMinor", i == 1 ? -250000 : sales[i] * 47 / 100);
        }
        series.append(day);
    }
    if (!owner) {
        for (const char* hidden : {"cost", "expensesMinor", "expensesByCategory", "grossProfitMinor", "netMinor",
                                   "grossMarginBp", "netMarginBp"})
            current.remove(hidden);
    }
    QJsonObject summary{{"from", "2025-02-23"},
                        {"to", "2025-03-01"},
                        {"canSeeProfit", owner},
                        {"current", current},
                        {"series", series}};
    // Without a comparison, `previous`, `previousPeriod` and `changes` are all absent, not null or
    // empty.
    if (compare) {
        // At 88 percent the previous sales are 33836000, and 38450000 against that is a rise of
        // 13.64%, the 1364 in `salesBp`.
        QJsonObject previous = weekTotalsJson(88);
        if (!owner)
            previous.remove("netMinor");
        summary.insert("previous", previous);
        summary.insert("previousPeriod", QJsonObject{{"from", "2025-02-16"}, {"to", "2025-02-22"}});
        // These are literals, not computed from the two periods: changing the scale above leaves
        // them as they are. There is no entry for net, which is how the tests reach the "No basis
        // to compare" wording.
        summary.insert("changes", QJsonObject{{"ordersBp", 1204},
                                              {"salesBp", 1364},
                                              {"avgOrderBp", 140},
                                              {"commissionBp", 1364},
                                              {"finesBp", -2000},
                                              {"expensesBp", 0},
                                              {"grossProfitBp", 1364}});
    }
    return summary;
}

inline QJsonObject itemJson(const QString& en, const QString& fr, const QString& ar, int quantity, qint64 salesMinor,
                            std::optional<qint64> profit)
{
    QJsonObject item{{"name", QJsonObject{{"en", en}, {"fr", fr}, {"ar", ar}}},
                     {"quantity", quantity},
                     {"salesMinor", salesMinor},
                     {"discountMinor", salesMinor / 20}};
    // An unknown profit leaves the key out, so a reader can tell it from a profit of zero.
    if (profit)
        item.insert("profitMinor", *profit);
    return item;
}

inline QJsonObject analyticsJson(bool owner = true)
{
    QJsonArray hours, weekdays, matrix;
    const int perHour[24] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 5, 9, 21, 24, 12, 6, 5, 8, 14, 26, 31, 18, 7, 2};
    for (int hour = 0; hour < 24; ++hour)
        hours.append(QJsonObject{{"hour", hour}, {"ordersCount", perHour[hour]}});
    const int perDay[7] = {18, 20, 21, 26, 34, 36, 27};
    for (int day = 0; day < 7; ++day) {
        weekdays.append(QJsonObject{{"weekday", day + 1}, {"ordersCount", perDay[day]}});
        QJsonArray row;
        // Scales the hourly profile by the day's weight, 36 being the busiest day's count. The
        // sixth row therefore repeats `perHour` exactly, while the first holds 31 * 18 / 36 = 15
        // at hour 20. Truncation means a row need not add up to its day's count.
        for (int hour = 0; hour < 24; ++hour)
            row.append(perHour[hour] * perDay[day] / 36);
        matrix.append(row);
    }
    const auto profit = [owner](qint64 v) { return owner ? std::optional(v) : std::nullopt; };
    // Plats is the sum of the first two top items: 64 + 41 = 105 sold, for 13880000. The second
    // category carries neither name nor profit, and the mint tea has no profit even for the owner,
    // so both gaps reach the tab. The rates are over the 190 placed orders: 5 / 190 gives 263
    // basis points.
    return QJsonObject{
        {"from", "2025-02-23"},
        {"to", "2025-03-01"},
        {"canSeeProfit", owner},
        {"channels", QJsonObject{{"inStore", channelJson(104, 20150000)}, {"online", channelJson(78, 18300000)}}},
        {"topItems", QJsonArray{itemJson("Couscous royal", "Couscous royal", "كسكس ملكي", 64, 8960000, profit(5100000)),
                                itemJson("Chicken chakhchoukha", "Chakhchoukha au poulet", "شخشوخة بالدجاج", 41,
                                         4920000, profit(2900000)),
                                itemJson("Mint tea", "Thé à la menthe", "شاي بالنعناع", 120, 1800000, std::nullopt)}},
        {"leastSold", QJsonArray{itemJson("Lentil soup", "Soupe de lentilles", "شربة عدس", 3, 75000, profit(30000))}},
        {"categories",
         QJsonArray{
             QJsonObject{{"category", "Plats"}, {"quantity", 105}, {"salesMinor", 13880000}, {"profitMinor", 8000000}},
             QJsonObject{{"quantity", 120}, {"salesMinor", 1800000}}}},
        {"peak", QJsonObject{{"hours", hours}, {"weekdays", weekdays}, {"matrix", matrix}}},
        {"rates", QJsonObject{{"placedCount", 190},
                              {"rejectedCount", 5},
                              {"cancelledCount", 3},
                              {"noResponseCount", 2},
                              {"rejectionBp", 263},
                              {"cancellationBp", 158}}},
        {"prep", QJsonObject{{"avgMinutes", 14}, {"samples", 120}}}};
}

inline QJsonObject customersJson()
{
    QJsonArray byDay;
    const int counts[7] = {2, 0, 3, 5, 4, 7, 3};
    for (int i = 0; i < 7; ++i)
        byDay.append(QJsonObject{{"day", QStringLiteral("2025-02-%1").arg(23 + i).replace("2025-02-29", "2025-03-01")},
                                 {"count", counts[i]}});
    // Sign-ups agree both ways: 9 + 12 + 3 = 24, as do the daily counts. Returning buyers are 41
    // of 96, or 4271 basis points. The top customers cover both details present, a phone alone and
    // a name alone.
    return QJsonObject{
        {"from", "2025-02-23"},
        {"to", "2025-03-01"},
        {"signups", QJsonObject{{"total", 24},
                                {"viaInviteQr", 9},
                                {"viaTableQr", 12},
                                {"other", 3},
                                {"byDay", byDay},
                                {"scans", 310},
                                {"uniqueVisitors", 188}}},
        {"buyers", QJsonObject{{"total", 96}, {"returning", 41}, {"new", 55}, {"returningBp", 4271}}},
        {"topCustomers",
         QJsonArray{QJsonObject{{"name", "Amina Benali"},
                                {"phone", "+213 555 12 34 56"},
                                {"ordersCount", 9},
                                {"salesMinor", 2130000},
                                {"invitedByMe", true}},
                    QJsonObject{{"phone", "+213 661 20 30 40"}, {"ordersCount", 6}, {"salesMinor", 1480000}},
                    QJsonObject{{"name", "Karim Haddad"}, {"ordersCount", 5}, {"salesMinor", 990000}}}},
        {"points", QJsonObject{{"earnedMinor", 1500000},
                               {"pendingMinor", 150050},
                               {"fromInvitedMinor", 420000},
                               {"fromQrInvitedCustomers", 7},
                               {"balanceMinor", 1125000}}}};
}

// Every colour the charts under `root` draw their marks in (ring slices, legend squares, the net
// line), each with the name of what draws it.
inline QList<std::pair<QString, QColor>> chartColours(const QWidget* root)
{
    QList<std::pair<QString, QColor>> colours;
    // `findChildren` searches the whole subtree, hidden widgets included, but not `root` itself. A
    // colour shared by a slice and its legend row is listed twice, once under each name.
    for (const DonutChart* ring : root->findChildren<DonutChart*>()) {
        for (const DonutSlice& slice : ring->slices())
            colours.append({ring->objectName(), slice.color});
    }
    for (const LegendRow* legend : root->findChildren<LegendRow*>())
        colours.append({QStringLiteral("legend"), legend->color()});
    for (const TrendChart* trend : root->findChildren<TrendChart*>())
        colours.append({trend->objectName(), trend->lineColor()});
    return colours;
}

// Whether each of `colours` stands out 3:1 from the dark card, as a line or a slice must; the
// ones that do not, else nothing.
inline QStringList faintOnTheDarkCard(const QList<std::pair<QString, QColor>>& colours)
{
    QStringList faint;
    for (const auto& [where, colour] : colours) {
        // Measured against the dark surface whatever theme is showing, so pass colours taken from
        // a dark screen. A ratio of exactly 3 passes.
        if (VmColors::contrastRatio(colour, VmColors::dark().surface) < 3)
            faint.append(where + u' ' + colour.name());
    }
    return faint;
}

// The screens rig with the three figure routes answering what the test sets.
struct FiguresRig : ScreensRig
{
    QJsonObject summary = summaryJson();
    QJsonObject analytics = analyticsJson();
    QJsonObject customers = customersJson();

    explicit FiguresRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : ScreensRig{code, brightness}
    {
        // The handler captures `this` and reads the member at each request, so a test can assign
        // `summary` after building the rig and the next answer carries it. The rig must stay at
        // the same address while the server can still call it.
        server.on("GET", kSummaryPath, [this](const RecordedRequest&) { return FakeResponse::json(summary); });
        server.on("GET", kAnalyticsPath, [this](const RecordedRequest&) { return FakeResponse::json(analytics); });
        server.on("GET", kCustomersPath, [this](const RecordedRequest&) { return FakeResponse::json(customers); });
    }

    // A tab of type T over the rig's controller, shown at 1366 x 768.
    template <class T> T& show(std::unique_ptr<T>& holder)
    {
        // The caller's holder owns the tab, which is given a pointer to the rig's locale. Declare
        // the holder after the rig, as the tests do, so that the tab is destroyed first.
        holder = std::make_unique<T>(
            finance, [] {}, QStringLiteral("Dar El Bahdja"), &themed.locale);
        holder->resize(1366, 768);
        // The tab loads its data on being shown, so held, failing or altered answers have to be
        // set up before calling this.
        holder->show();
        return *holder;
    }
};

} // namespace velmora::test
