/*
 * Answers three read-only finance routes for a restaurant and a range of days: a profit summary,
 * sales analytics and customer figures. Each request passes the role check, then the range check,
 * then goes to one builder that regenerates the orders day by day and adds them up; no result is
 * kept between calls. The channel, discount and own-driver traits of an order come from its place
 * in the day's full list, so the summary and the analytics agree only while both walk that list
 * with the same index. Amounts are integers in minor units and ratios are basis points, with
 * divisions cut toward zero. A figure without a basis is sent as null, not as zero.
 */
#include "tools/standin/standin_finance_figures.h"

#include "tools/standin/standin_calendar.h"
#include "tools/standin/standin_finance.h"
#include "tools/standin/standin_sales_history.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <array>
#include <map>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// The one restaurant with estimated costs. For others, cost, gross profit and net are null even to
// the owner, while expenses are still reported.
const QString kCostedRestaurant = QStringLiteral("org_dar_el_bahdja");
// Also fixes the order of the slices in expensesByCategory. An expense under a category absent
// from this list would still count in expensesMinor but get no slice.
const QStringList kExpenseCategories{"RENT", "SALARIES", "UTILITIES", "MAINTENANCE", "MARKETING", "OTHER"};
// Both amounts are per order: the fee is income for a delivery by the restaurant's own driver, the
// fine a charge for a rejected order.
constexpr qint64 kOwnDeliveryFeeMinor = 15000;
constexpr qint64 kFineMinor = 50000;

// Keeps the key in the answer with an explicit null, so a reader can tell "unknown" from a real
// zero.
QJsonValue orNull(const std::optional<qint64>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// The change from `before` to `now` in basis points; none without a base.
std::optional<qint64> changeBp(qint64 now, qint64 before)
{
    // Growth from zero has no ratio, and the division below would fail on it.
    if (before == 0)
        return std::nullopt;
    // Dividing by the absolute value keeps the sign of the change when the base is a loss: from
    // -200 to 100 is 300 * 10000 / 200 = 15000, a rise. Multiplying first keeps the fraction that
    // integer division would drop.
    return (now - before) * 10000 / std::abs(before);
}

// Basis points of a whole, cut toward zero: 1 of 3 gives 3333. A zero or negative whole gives no
// value.
std::optional<qint64> shareBp(qint64 part, qint64 whole)
{
    return whole > 0 ? std::optional<qint64>(part * 10000 / whole) : std::nullopt;
}

// Order count and sales of one way of selling. An order is added to several of these at once, so
// the channels overlap and must not all be summed together.
struct Channel
{
    int orders = 0;
    qint64 sales = 0;
    void add(qint64 minor)
    {
        ++orders;
        sales += minor;
    }
    QJsonObject json() const { return QJsonObject{{"ordersCount", orders}, {"salesMinor", sales}}; }
};

// Which of the day's orders were taken at the counter, came through a table's QR code, were
// discounted or carried by the restaurant's own driver: fixed by their place in the day.
bool atCounter(int index)
{
    // Places 1, 5, 9 and so on. The callers ask this only for PICKUP orders; other types at these
    // places are unaffected.
    return index % 4 == 1;
}
bool byGuestQr(int index)
{
    return index % 3 == 0;
}
bool discounted(int index)
{
    return index % 5 == 2;
}
bool ownDriver(int index)
{
    return index % 3 == 1;
}

} // namespace

// Running sums for one period, filled by totalsOf() and turned into JSON by json(). Sales,
// commission, cost, own fees and fines are gathered per day first and then added here; discounts
// and the channels go straight into the period.
struct StandinFinanceFigures::Totals
{
    struct Day
    {
        QDate day;
        int orders = 0;
        qint64 sales = 0;
        qint64 commission = 0;
        qint64 cost = 0;
        qint64 expenses = 0;
        qint64 ownFees = 0;
        qint64 fines = 0;
    };
    // One entry for each day of the range in date order, including days without orders, so the
    // series has no gaps.
    QList<Day> days;
    Channel inStore, online, table, pickup, delivery, qrTable, pos, staffTable;
    int orders = 0, ownOrders = 0, estimatedCommission = 0, finesCount = 0;
    qint64 sales = 0, discounts = 0, ownFees = 0, commission = 0, fines = 0, cost = 0, expenses = 0;
    // Tells a cost that is unknown from one that is zero; json() and summary() send nulls for cost
    // and profit when it is false.
    bool costed = false;
    QHash<QString, qint64> byCategory;

    // Sales are already net of discounts, so discounts are not taken off again. An online order of
    // 100000 with a cost of 34000 and a commission of 8000 leaves 58000. summary() repeats this
    // formula for each day, and the two must change together.
    qint64 net() const { return sales - cost + ownFees - commission - fines - expenses; }

    // For a reader who is not the owner, the cost, expense and profit keys are left out
    // altogether. For the owner they are present, with nulls where there is no cost estimate.
    QJsonObject json(bool owner) const
    {
        QJsonObject byType{{"TABLE", table.json()}, {"PICKUP", pickup.json()}, {"DELIVERY", delivery.json()}};
        QJsonObject totals{{"ordersCount", orders},
                           {"salesMinor", sales},
                           {"avgOrderMinor", orNull(StandinSalesHistory::averageOrderMinor(sales, orders))},
                           {"grossSalesMinor", sales + discounts},
                           {"discountsMinor", discounts},
                           {"channels", QJsonObject{{"inStore", inStore.json()},
                                                    {"online", online.json()},
                                                    {"byType", byType},
                                                    {"qrTable", qrTable.json()},
                                                    {"pos", pos.json()},
                                                    {"staffTable", staffTable.json()}}},
                           {"delivery", QJsonObject{{"ownFeesMinor", ownFees}, {"ownOrders", ownOrders}}},
                           {"commissionMinor", commission},
                           {"commissionEstimatedOrders", estimatedCommission},
                           {"finesMinor", fines},
                           {"finesCount", finesCount}};
        // Everything inserted after this return is for the owner only; a new figure that reveals
        // costs or profit belongs below it.
        if (!owner)
            return totals;
        totals.insert("cost", costed
                                  ? QJsonObject{{"status", "ESTIMATE"}, {"minor", cost}, {"partial", true}}
                                  : QJsonObject{{"status", "NONE"}, {"minor", QJsonValue::Null}, {"partial", false}});
        totals.insert("expensesMinor", expenses);
        QJsonArray slices;
        for (const QString& category : kExpenseCategories) {
            // A category without expenses reads as 0 from the hash and gets no slice.
            if (byCategory.value(category) > 0)
                slices.append(QJsonObject{{"category", category}, {"amountMinor", byCategory.value(category)}});
        }
        totals.insert("expensesByCategory", slices);
        const std::optional<qint64> gross = costed ? std::optional<qint64>(sales - cost) : std::nullopt;
        const std::optional<qint64> netMinor = costed ? std::optional<qint64>(net()) : std::nullopt;
        totals.insert("grossProfitMinor", orNull(gross));
        totals.insert("netMinor", orNull(netMinor));
        totals.insert("grossMarginBp", orNull(gross ? shareBp(*gross, sales) : std::nullopt));
        // A loss gives a negative margin: a net of -5000 on sales of 100000 is -500. Without sales
        // the margin is null, which also avoids dividing by zero.
        totals.insert("netMarginBp",
                      orNull(netMinor && sales > 0 ? std::optional(*netMinor * 10000 / sales) : std::nullopt));
        return totals;
    }
};

// Walks the range day by day, regenerating each day's orders, and adds every counted order to its
// channels and its day. summary() calls it once for the period and once more for the one before,
// so both sides of a comparison follow the same rules.
StandinFinanceFigures::Totals StandinFinanceFigures::totalsOf(const QString& org, QDate from, QDate to) const
{
    // Read once, so that the day and the hour passed to ordersOn() belong to the same instant even
    // if midnight passes during the loop.
    const QDateTime wall = algiersWallClock(m_finance.now());
    const QDate today = wall.date();
    const QList<QJsonObject> menu = m_finance.menuOf(org);
    Totals totals;
    totals.costed = org == kCostedRestaurant;
    // Several expenses can fall on one day, so they are summed by day before the loop. They are
    // fetched for the same range, which makes the daily figures add up to totals.expenses.
    QHash<QDate, qint64> expensesByDay;
    for (const StandinFinance::ExpenseDay& expense : m_finance.expenseDays(org, from, to)) {
        expensesByDay[expense.day] += expense.amountMinor;
        totals.byCategory[expense.category] += expense.amountMinor;
        totals.expenses += expense.amountMinor;
    }
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        Totals::Day figures{day};
        const QList<StandinSalesHistory::Order> orders =
            StandinSalesHistory::ordersOn(org, day, today, wall.time().hour(), menu);
        // The index counts all of the day's orders, including those skipped below. Counting only
        // the sales would shift the traits of later orders and break the match with analytics().
        for (int i = 0; i < orders.size(); ++i) {
            const StandinSalesHistory::Order& order = orders[i];
            // Handled before the counted() check, so the fine is charged whether or not the order
            // counts as a sale.
            if (order.status == u"REJECTED") {
                // A refused order costs the restaurant a platform penalty.
                ++totals.finesCount;
                figures.fines += kFineMinor;
            }
            if (!order.counted())
                continue;
            ++figures.orders;
            figures.sales += order.salesMinor;
            // The recorded price is taken as 97% of the full one: 9700 paid means 9700 * 3 / 97 =
            // 300 off, and a gross of 10000.
            if (discounted(i))
                totals.discounts += order.salesMinor * 3 / 97;
            // Recipes cover about a third of the price, for the items that have one.
            if (totals.costed)
                figures.cost += order.salesMinor * 34 / 100;
            // Each counted order lands in exactly one of inStore and online, and in exactly one of
            // table, pickup and delivery, so either group adds up to the period's orders. Table
            // orders are split further by guest QR code or staff.
            if (order.type == u"TABLE") {
                totals.table.add(order.salesMinor);
                totals.inStore.add(order.salesMinor);
                (byGuestQr(i) ? totals.qrTable : totals.staffTable).add(order.salesMinor);
            } else if (order.type == u"PICKUP" && atCounter(i)) {
                // A pickup taken at the counter is an in-store sale and bears no commission,
                // unlike the other pickups.
                totals.pickup.add(order.salesMinor);
                totals.pos.add(order.salesMinor);
                totals.inStore.add(order.salesMinor);
            } else {
                (order.type == u"PICKUP" ? totals.pickup : totals.delivery).add(order.salesMinor);
                totals.online.add(order.salesMinor);
                // 8% of the price, cut down to a whole unit: 10000 gives 800. Only online orders
                // reach this line.
                figures.commission += order.salesMinor * 8 / 100;
                // The platform settles the commission of the last two days later.
                if (day >= today.addDays(-1))
                    ++totals.estimatedCommission;
                // The type is tested again because online pickups come through this branch too and
                // have no delivery fee.
                if (order.type == u"DELIVERY" && ownDriver(i)) {
                    ++totals.ownOrders;
                    figures.ownFees += kOwnDeliveryFeeMinor;
                }
            }
        }
        // Zero for a day without expenses. The loop runs to the end of the range even past today,
        // so expenses due later in the range are included.
        figures.expenses = expensesByDay.value(day);
        // Only figures gathered per day are added here. Discounts, the fine count, own-driver
        // orders and the channels were already added to the totals in the loop and would be
        // doubled.
        totals.orders += figures.orders;
        totals.sales += figures.sales;
        totals.commission += figures.commission;
        totals.cost += figures.cost;
        totals.ownFees += figures.ownFees;
        totals.fines += figures.fines;
        totals.days.append(figures);
    }
    return totals;
}

// Builds the current totals and a daily series, then, when asked, the same totals for the
// preceding period and the changes between them. The series covers the current period only.
QJsonObject StandinFinanceFigures::summary(const QString& org, QDate from, QDate to, bool compare, bool owner) const
{
    const Totals now = totalsOf(org, from, to);
    QJsonArray series;
    for (const Totals::Day& day : now.days) {
        QJsonObject json{{"day", day.day.toString(Qt::ISODate)},
                         {"ordersCount", day.orders},
                         {"salesMinor", day.sales},
                         {"commissionMinor", day.commission}};
        if (owner) {
            json.insert("costMinor", now.costed ? QJsonValue(day.cost) : QJsonValue(QJsonValue::Null));
            json.insert("expensesMinor", day.expenses);
            // The same terms as Totals::net(), applied to one day, so the daily values add up to
            // the period's net.
            json.insert("netMinor", now.costed ? QJsonValue(day.sales - day.cost + day.ownFees - day.commission -
                                                            day.fines - day.expenses)
                                               : QJsonValue(QJsonValue::Null));
        }
        series.append(json);
    }
    QJsonObject answer{{"from", from.toString(Qt::ISODate)},
                       {"to", to.toString(Qt::ISODate)},
                       {"canSeeProfit", owner},
                       {"current", now.json(owner)},
                       {"series", series}};
    if (!compare)
        return answer;
    // Both ends count, hence the 1. For the 11th to the 17th the length is 7, and the previous
    // period runs from the 4th to the 10th: equally long, and ending the day before.
    const qint64 length = from.daysTo(to) + 1;
    const QDate previousTo = from.addDays(-1);
    const QDate previousFrom = from.addDays(-length);
    const Totals before = totalsOf(org, previousFrom, previousTo);
    answer.insert("previous", before.json(owner));
    answer.insert("previousPeriod",
                  QJsonObject{{"from", previousFrom.toString(Qt::ISODate)}, {"to", previousTo.toString(Qt::ISODate)}});
    // No orders counts as an average of 0. With none before, changeBp() then gives null; with none
    // now, it gives -10000, a full drop.
    const auto avg = [](const Totals& t) {
        return StandinSalesHistory::averageOrderMinor(t.sales, t.orders).value_or(0);
    };
    // The sign shows the direction of the figure, not whether it is good: a positive finesBp means
    // that more was charged.
    QJsonObject changes{{"ordersBp", orNull(changeBp(now.orders, before.orders))},
                        {"salesBp", orNull(changeBp(now.sales, before.sales))},
                        {"avgOrderBp", orNull(changeBp(avg(now), avg(before)))},
                        {"commissionBp", orNull(changeBp(now.commission, before.commission))},
                        {"finesBp", orNull(changeBp(now.fines, before.fines))}};
    if (owner) {
        changes.insert("expensesBp", orNull(changeBp(now.expenses, before.expenses)));
        // Expenses are known for every restaurant, but the two profit changes need a cost estimate
        // and are null without one.
        changes.insert("grossProfitBp",
                       orNull(now.costed ? changeBp(now.sales - now.cost, before.sales - before.cost) : std::nullopt));
        changes.insert("netBp", orNull(now.costed ? changeBp(now.net(), before.net()) : std::nullopt));
    }
    answer.insert("changes", changes);
    return answer;
}

// Makes one pass over the orders to count hours, outcomes, channels and items, then shapes the
// lists from those counts. Outcomes and peak hours cover all orders placed, while sales, items and
// channels cover only counted ones.
QJsonObject StandinFinanceFigures::analytics(const QString& org, QDate from, QDate to, bool owner) const
{
    struct Sold
    {
        QJsonValue name;
        QString category;
        int quantity = 0;
        qint64 sales = 0;
        qint64 discount = 0;
    };
    const QDateTime wall = algiersWallClock(m_finance.now());
    const QList<QJsonObject> menu = m_finance.menuOf(org);
    // The platform names a category in one language, French here as on its tickets; an item whose
    // section has no French name goes under the section's own key.
    QHash<QString, QString> categoryOf;
    // An item sold but absent from the menu finds no entry here; its category stays empty and is
    // sent as null.
    for (const QJsonObject& item : menu) {
        const QString french = item.value("categoryName").toObject().value("fr").toString();
        categoryOf.insert(item.value("id").toString(), french.isEmpty() ? item.value("category").toString() : french);
    }
    const bool costed = org == kCostedRestaurant;
    // Ordered by item id, which later settles ties between items sold in equal quantity.
    std::map<QString, Sold> sold;
    std::array<int, 24> hours{};
    std::array<int, 7> weekdays{};
    std::array<std::array<int, 24>, 7> matrix{};
    int placed = 0, rejected = 0, cancelled = 0, noResponse = 0, completed = 0;
    // Split by the same rule as in totalsOf(), with the same index, so both tabs show equal
    // channel figures for a range.
    Channel inStore, online;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        const QList<StandinSalesHistory::Order> orders =
            StandinSalesHistory::ordersOn(org, day, wall.date(), wall.time().hour(), menu);
        for (int i = 0; i < orders.size(); ++i) {
            const StandinSalesHistory::Order& order = orders[i];
            ++placed;
            // The hour is used directly as an index here and in the matrix, so it must lie between
            // 0 and 23.
            ++hours[size_t(order.hour)];
            // QDate numbers the days from 1 for Monday to 7 for Sunday; the arrays start at 0.
            ++weekdays[size_t(day.dayOfWeek() - 1)];
            ++matrix[size_t(day.dayOfWeek() - 1)][size_t(order.hour)];
            if (order.status == u"REJECTED") {
                // The index below is the place in the whole day's list, not among the refusals:
                // refusals at places 1 and 3 both count as unanswered. The count is a part of the
                // rejected ones, not an addition to them.
                ++rejected;
                // Every other refusal is an order nobody answered in time.
                noResponse += i % 2;
            }
            cancelled += order.status == u"CANCELLED";
            if (!order.counted())
                continue;
            ++completed;
            (order.type == u"TABLE" || (order.type == u"PICKUP" && atCounter(i)) ? inStore : online)
                .add(order.salesMinor);
            for (const StandinSalesHistory::Line& line : order.lines) {
                Sold& entry = sold[line.itemId];
                entry.name = line.name;
                entry.category = categoryOf.value(line.itemId);
                entry.quantity += line.quantity;
                entry.sales += line.totalMinor;
                // Rounded down line by line, so small lines can lose a unit: two lines of 50 give
                // 1 each, while 100 at once gives 3. Item discounts need not add up exactly to the
                // summary's.
                if (discounted(i))
                    entry.discount += line.totalMinor * 3 / 97;
            }
        }
    }
    QList<QString> ranked;
    for (const auto& [id, entry] : sold)
        ranked.append(id);
    // Most sold first. The ids arrive in map order and the stable sort keeps it for equal
    // quantities, so the lists do not change between identical requests.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&sold](const QString& a, const QString& b) { return sold[a].quantity > sold[b].quantity; });
    // Items with a recipe (every other one in menu order here) have an estimated profit.
    const auto itemJson = [&](const QString& id) {
        const Sold& entry = sold[id];
        QJsonObject json{{"itemId", id},
                         {"name", entry.name},
                         {"category", entry.category},
                         {"quantity", entry.quantity},
                         {"salesMinor", entry.sales},
                         {"discountMinor", entry.discount}};
        // Decided by the parity of the id's hash under a fixed seed, so an item's answer does not
        // depend on its place in the menu or on the range asked for.
        const bool recipe = costed && (qHash(id, 7) % 2 == 0);
        // The 66% left after the 34% cost used in totalsOf(): sales of 10000 give 6600.
        json.insert("profitMinor", owner && recipe ? QJsonValue(entry.sales * 66 / 100) : QJsonValue(QJsonValue::Null));
        return json;
    };
    QJsonArray top, least;
    for (const QString& id : ranked.mid(0, 10))
        top.append(itemJson(id));
    // At most five items, the least sold first, and none that is already among the top ten. With
    // 12 items it takes places 11 and 10; with ten or fewer it stays empty. The signed index
    // matters for an empty list, where it starts at -1.
    for (qsizetype i = ranked.size() - 1; i >= std::max<qsizetype>(10, ranked.size() - 5); --i)
        least.append(itemJson(ranked[i]));
    std::map<QString, std::pair<int, qint64>> byCategory;
    for (const auto& [id, entry] : sold) {
        byCategory[entry.category].first += entry.quantity;
        byCategory[entry.category].second += entry.sales;
    }
    QJsonArray categories;
    for (const auto& [name, figures] : byCategory) {
        QJsonObject json{{"category", name.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(name)},
                         {"quantity", figures.first},
                         {"salesMinor", figures.second}};
        // A flat 40% of the whole category's sales, including items without a recipe, so it is not
        // the sum of the item profits above.
        json.insert("profitMinor",
                    owner && costed ? QJsonValue(figures.second * 40 / 100) : QJsonValue(QJsonValue::Null));
        categories.append(json);
    }
    QJsonArray hourList, dayList, rows;
    for (int hour = 0; hour < 24; ++hour)
        hourList.append(QJsonObject{{"hour", hour}, {"ordersCount", hours[size_t(hour)]}});
    // Weekdays are sent as 1 to 7 from Monday, and the matrix rows follow the same order with 24
    // hourly counts each.
    for (int day = 0; day < 7; ++day) {
        dayList.append(QJsonObject{{"weekday", day + 1}, {"ordersCount", weekdays[size_t(day)]}});
        QJsonArray row;
        for (const int count : matrix[size_t(day)])
            row.append(count);
        rows.append(row);
    }
    // The average stays null below five completed orders. From five on it is a fixed figure for
    // the restaurant, from 12 to 20 minutes, not one measured from the orders.
    QJsonObject prep{{"avgMinutes", QJsonValue::Null}, {"samples", completed}};
    if (completed >= 5)
        prep.insert("avgMinutes", 12 + int(qHash(org, 3) % 9));
    return QJsonObject{{"from", from.toString(Qt::ISODate)},
                       {"to", to.toString(Qt::ISODate)},
                       {"canSeeProfit", owner},
                       {"channels", QJsonObject{{"inStore", inStore.json()}, {"online", online.json()}}},
                       {"topItems", top},
                       {"leastSold", least},
                       {"categories", categories},
                       {"peak", QJsonObject{{"hours", hourList}, {"weekdays", dayList}, {"matrix", rows}}},
                       {"rates", QJsonObject{{"placedCount", placed},
                                             {"rejectedCount", rejected},
                                             {"cancelledCount", cancelled},
                                             {"noResponseCount", noResponse},
                                             {"rejectionBp", orNull(shareBp(rejected, placed))},
                                             {"cancellationBp", orNull(shareBp(cancelled, placed))}}},
                       {"prep", prep}};
}

// Derives sign-ups and scans from a number computed for each day, and buyers and points from the
// counted orders. The same restaurant, range and time give the same answer again within a run.
QJsonObject StandinFinanceFigures::customers(const QString& org, QDate from, QDate to) const
{
    const QDateTime wall = algiersWallClock(m_finance.now());
    const QList<QJsonObject> menu = m_finance.menuOf(org);
    int viaInvite = 0, viaTable = 0, other = 0, scans = 0, buyers = 0;
    qint64 onlineSales = 0;
    QJsonArray byDay;
    // Stops at today, so a range reaching into the future gets no entries for the days to come.
    for (QDate day = from; day <= to && day <= wall.date(); day = day.addDays(1)) {
        // Mixes the day and the restaurant into one number. The unsigned multiplication wraps
        // around by definition, which is harmless here since only remainders are used.
        const quint32 seed = quint32(day.toJulianDay()) * 2654435761u ^ quint32(qHash(org, 11));
        const int signups = int(seed % 5);
        // The three sources always add up to the day's sign-ups. With 3, invites get 1 and tables
        // 2, or 1 when one goes to "other". With at least one sign-up the table share is 1 or more
        // before that, so it cannot become negative.
        viaInvite += signups / 2;
        viaTable += signups - signups / 2 - (seed % 7 == 0 ? 1 : 0) * (signups > 0);
        other += (seed % 7 == 0 && signups > 0) ? 1 : 0;
        scans += signups * 6 + int(seed % 11);
        byDay.append(QJsonObject{{"day", day.toString(Qt::ISODate)}, {"count", signups}});
        const QList<StandinSalesHistory::Order> orders =
            StandinSalesHistory::ordersOn(org, day, wall.date(), wall.time().hour(), menu);
        for (const StandinSalesHistory::Order& order : orders) {
            // Adds one per order, not per person, and includes pickups taken at the counter, so
            // this differs from the summary's online channel.
            if (order.counted() && order.type != u"TABLE") {
                ++buyers;
                onlineSales += order.salesMinor;
            }
        }
    }
    // Regulars come back: about four in ten of the customers who ordered.
    const int distinct = std::max(buyers * 7 / 10, buyers > 0 ? 1 : 0);
    // 20 orders give 14 distinct customers, of whom 5 return and 9 are new. A single order still
    // gives one customer, who is new.
    const int returning = distinct * 4 / 10;
    // Counts only the days up to today, and at least 1 when the whole range lies ahead.
    const qint64 days = std::max<qint64>(1, from.daysTo(std::min(to, wall.date())) + 1);
    struct Regular
    {
        const char* name;
        const char* phone;
        int perWeek;
        qint64 basketMinor;
        bool invited;
    };
    // A null name or phone stands for a customer who has none on record and is sent as JSON null.
    // The answer keeps this order; it is not sorted by sales.
    const Regular regulars[] = {{"Amina Benali", "+213555123456", 3, 240000, true},
                                {nullptr, "+213661203040", 2, 310000, false},
                                {"Karim Haddad", "+213770112233", 2, 180000, false},
                                {"Yasmine Cherif", nullptr, 1, 420000, true},
                                {nullptr, nullptr, 1, 150000, false},
                                {"Sofiane Mekki", "+213550987654", 1, 205000, true}};
    QJsonArray top;
    for (const Regular& regular : regulars) {
        // Three orders a week over 10 days give 30 / 7 = 4. One a week over 6 days gives 0, and
        // that customer is left out, as they all are when nobody bought in the range.
        const int orders = int(regular.perWeek * days / 7);
        if (orders == 0 || buyers == 0)
            continue;
        top.append(QJsonObject{{"name", regular.name ? QJsonValue(regular.name) : QJsonValue(QJsonValue::Null)},
                               {"phone", regular.phone ? QJsonValue(regular.phone) : QJsonValue(QJsonValue::Null)},
                               {"ordersCount", orders},
                               {"salesMinor", orders * regular.basketMinor},
                               {"invitedByMe", regular.invited}});
    }
    // One percent of sales, from which the other amounts are cut: sales of 250000 earn 2500, with
    // 416 pending, 625 from invited customers and a balance of 1875.
    const qint64 earned = onlineSales / 100;
    return QJsonObject{{"from", from.toString(Qt::ISODate)},
                       {"to", to.toString(Qt::ISODate)},
                       {"signups", QJsonObject{{"total", viaInvite + viaTable + other},
                                               {"viaInviteQr", viaInvite},
                                               {"viaTableQr", viaTable},
                                               {"other", other},
                                               {"byDay", byDay},
                                               {"scans", scans},
                                               {"uniqueVisitors", scans * 6 / 10}}},
                       {"buyers", QJsonObject{{"total", distinct},
                                              {"returning", returning},
                                              {"new", distinct - returning},
                                              {"returningBp", orNull(shareBp(returning, distinct))}}},
                       {"topCustomers", top},
                       {"points", QJsonObject{{"earnedMinor", earned},
                                              {"pendingMinor", earned / 6},
                                              {"fromInvitedMinor", earned / 4},
                                              {"fromQrInvitedCustomers", viaInvite},
                                              {"balanceMinor", earned * 3 / 4}}}};
}

// The stored handlers keep a pointer to this object, so it must live as long as the platform can
// call them.
void StandinFinanceFigures::install(test::FakePlatform& platform)
{
    const auto route = [this, &platform](const QString& resource, auto answer) {
        platform.on("GET", QStringLiteral("/organizations/{org}/finance/") + resource,
                    [this, answer](const RecordedRequest& r) {
                        // The role is checked before the range, so a reader without access gets
                        // that refusal even when the dates are wrong too.
                        const auto role = m_finance.readerRole(r);
                        if (const auto* refusal = std::get_if<FakeResponse>(&role))
                            return *refusal;
                        QDate from, to;
                        if (const auto refusal = StandinFinance::readRange(r, from, to))
                            return *refusal;
                        // The role is known to be held here, since a refusal has returned above.
                        // Any role other than OWNER gets the answer without costs and profit.
                        return FakeResponse::json(
                            answer(r.params.value("org"), from, to, std::get<QString>(role) == u"OWNER", r));
                    });
    };
    route(QStringLiteral("summary"),
          [this](const QString& org, QDate from, QDate to, bool owner, const RecordedRequest& r) {
              // Any other value, or none, means no comparison, and the second pass over the orders
              // is skipped.
              const QString compare = r.query.queryItemValue("compare");
              return summary(org, from, to, compare == u"1" || compare == u"true", owner);
          });
    route(QStringLiteral("analytics"), [this](const QString& org, QDate from, QDate to, bool owner,
                                              const RecordedRequest&) { return analytics(org, from, to, owner); });
    // The owner flag is dropped because these figures hold no costs or profit: owners and managers
    // get the same answer.
    route(QStringLiteral("customers"), [this](const QString& org, QDate from, QDate to, bool, const RecordedRequest&) {
        return customers(org, from, to);
    });
}

} // namespace velmora::standin
