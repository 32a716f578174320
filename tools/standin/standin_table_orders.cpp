/*
 * Answers the table order requests of a restaurant and plays its guests on a timer. Orders come
 * from two sources, the guests' orders in m_orders and the staff's open orders in m_pos, and both
 * are matched to a table by its label. settle derives each table's status and session from them
 * and has to run before the board is built. The tables themselves are shared state, changed in
 * place by the guests' turns, by settle and by the waiters' requests. install stores the sources
 * and starts the timer, but the guests stay idle until seed names the restaurants.
 */
#include "tools/standin/standin_table_orders.h"

#include "tools/standin/standin_orders.h"
#include "tools/standin/standin_pos.h"
#include "tools/standin/standin_tables.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTextStream>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// Whole minutes, rounded down: 119 seconds give 1. A time ahead of now, or one that cannot be
// read, gives 0.
int minutesSince(const QJsonValue& placedAt, const QDateTime& now)
{
    const QDateTime at = QDateTime::fromString(placedAt.toString(), Qt::ISODateWithMs);
    return at.isValid() ? int(std::max<qint64>(0, at.secsTo(now) / 60)) : 0;
}

// A line of an order as the board shows it.
QJsonArray boardLines(const QJsonArray& lines)
{
    QJsonArray out;
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        // The key differs between orders: itemName is used when name is absent altogether, while a
        // name that is null stays null.
        QJsonValue name = line.value("name");
        if (name.isUndefined())
            name = line.value("itemName");
        // A missing quantity counts as 1. A note that is no text and a round that is no number
        // become null, so each line has the same four keys.
        out.append(QJsonObject{{"quantity", line.value("quantity").toInt(1)},
                               {"name", name},
                               {"note", line.value("note").isString() ? line.value("note") : QJsonValue()},
                               {"round", line.value("round").isDouble() ? line.value("round") : QJsonValue()}});
    }
    return out;
}

// A table waiting for its bill is still seated: its session goes on, and a new order does not
// restart it.
bool isSeated(const StandinTable& table)
{
    return table.status == u"OCCUPIED" || table.status == u"BILL_REQUESTED";
}

// An order in another status leaves the board, though settle may still count it in the session's
// total.
bool isRunning(const QString& status)
{
    return status == u"PLACED" || status == u"ACCEPTED" || status == u"READY";
}

QDateTime placedAtOf(const QJsonObject& order)
{
    return QDateTime::fromString(order.value("placedAt").toString(), Qt::ISODateWithMs);
}

} // namespace

// The three collaborators are held by reference and must outlive this object.
StandinTableOrders::StandinTableOrders(StandinTables& tables, StandinOrders& orders, StandinPos& pos, QObject* parent)
    : QObject(parent), m_tables(tables), m_orders(orders), m_pos(pos)
{
    // The timer gets its period here but is started by install, so it cannot fire before the
    // sources are set.
    m_guests.setInterval(defaultGuestPeriodMs);
    connect(&m_guests, &QTimer::timeout, this, &StandinTableOrders::guestActs);
}

// An empty result lets the request go on. The handlers call this first, so a refused request
// changes no table and places no order.
std::optional<FakeResponse> StandinTableOrders::refusal(const RecordedRequest& r) const
{
    const QString user = m_sources.userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    if (!m_sources.mayUse(user, r.params.value("org")))
        return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
    return std::nullopt;
}

void StandinTableOrders::install(test::FakePlatform& platform, Sources sources)
{
    m_sources = std::move(sources);
    const QString base = QStringLiteral("/organizations/{org}/table-orders");
    // The tables keep a callback into this object, so it must not be called once this object is
    // gone.
    m_tables.setBeforeRead([this](const QString& restaurantId) { settle(restaurantId); });
    platform.on("GET", base + "/board", [this](const RecordedRequest& r) {
        if (const auto refused = refusal(r))
            return *refused;
        // settle changes the tables and board just reads them; without this step the board could
        // show a table as free while an order runs at it.
        settle(r.params.value("org"));
        return board(r.params.value("org"));
    });
    // value_or needs its argument ready, so choices is worked out even for a refused request. That
    // fits because choices changes nothing.
    platform.on("GET", base + "/tables",
                [this](const RecordedRequest& r) { return refusal(r).value_or(choices(r.params.value("org"))); });
    platform.on("GET", base + "/menu", [this](const RecordedRequest& r) {
        if (const auto refused = refusal(r))
            return *refused;
        QJsonArray items;
        for (const QJsonObject& item : m_sources.menuOf(r.params.value("org"))) {
            // A missing active counts as on the menu and a missing soldOut as available, so an
            // item is hidden only when its data says so.
            if (item.value("active").toBool(true) && !item.value("soldOut").toBool())
                items.append(item);
        }
        return FakeResponse::json(items);
    });
    platform.on("POST", base, [this](const RecordedRequest& r) {
        if (const auto refused = refusal(r))
            return *refused;
        return place(r.params.value("org"), m_sources.userOf(r.header("authorization")), r.object());
    });
    platform.on("POST", base + "/{order}/ready", [this](const RecordedRequest& r) {
        if (const auto refused = refusal(r))
            return *refused;
        return m_pos.markTableOrderReady(r.params.value("org"), r.params.value("order"));
    });
    platform.on("POST", "/organizations/{org}/dine-in/tables/{table}/requests/handle",
                [this](const RecordedRequest& r) {
                    if (const auto refused = refusal(r))
                        return *refused;
                    return handle(r.params.value("org"), r.params.value("table"), r.object());
                });
    // From here on guestActs runs at each timeout, as long as an event loop is running.
    m_guests.start();
}

void StandinTableOrders::seed(const QStringList& restaurantIds)
{
    // Kept for guestActs, which goes through these restaurants on every turn.
    m_restaurantIds = restaurantIds;
    for (const QString& restaurantId : restaurantIds) {
        const QList<StandinTable>& tables = m_tables.tables(restaurantId);
        // The guests already seated ordered soon after they sat down.
        for (const StandinTable& table : tables) {
            // A table seated at 12:00 gets an order dated 12:03. settle leaves out guests' orders
            // dated before seatedAt, so the time has to lie after it.
            if (isSeated(table) && table.seatedAt)
                m_orders.seedTableOrder(restaurantId, table.label, table.seatedAt->addSecs(3 * 60));
        }
        // One more order goes to the first occupied table; the break keeps it to one per
        // restaurant, and a restaurant with no occupied table gets none.
        for (int index = 0; index < tables.size(); ++index) {
            if (tables.at(index).status == u"OCCUPIED") {
                guestOrders(restaurantId, index);
                break;
            }
        }
    }
}

void StandinTableOrders::guestOrders(const QString& restaurantId, int tableIndex)
{
    // A reference into the tables' own list, so the changes below stay there.
    StandinTable& table = m_tables.tables(restaurantId)[tableIndex];
    // When no order comes back, the table and its counters are left as they were.
    const std::optional<QJsonObject> order = m_orders.placeTableOrder(restaurantId, table.label);
    if (!order)
        return;
    if (!isSeated(table)) {
        table.status = QStringLiteral("OCCUPIED");
        table.seatedAt = QDateTime::currentDateTimeUtc();
    }
    // These two figures grow with each order and are not rebuilt by settle, unlike the session's,
    // so each order must be added exactly once.
    ++table.qrOrdersToday;
    table.qrInvoicesMinor += order->value("totalMinor").toInteger();
    QTextStream(stdout) << "standin: table " << table.label << " orders through its QR code (#"
                        << order->value("number").toInteger() << ")" << Qt::endl;
}

// One turn does the same kind of thing in each restaurant: an order, then a waiter call, then a
// bill request. m_turn moves on once after the loop, so all restaurants keep step.
void StandinTableOrders::guestActs()
{
    for (const QString& restaurantId : std::as_const(m_restaurantIds)) {
        QList<StandinTable>& tables = m_tables.tables(restaurantId);
        // Besides having nobody to act, an empty list would make the remainder below divide by
        // zero.
        if (tables.isEmpty())
            continue;
        // Steps of 5 spread the turns over the room: with 8 tables, turns 0 to 3 pick the indexes
        // 3, 0, 5 and 2.
        const int index = (m_turn * 5 + 3) % int(tables.size());
        StandinTable& table = tables[index];
        switch (m_turn % 3) {
        case 0:
            // A reserved table is passed over; a free one may order and becomes seated by it.
            if (table.status != u"RESERVED")
                guestOrders(restaurantId, index);
            break;
        case 1:
            if (isSeated(table))
                table.waiterRequested = true;
            break;
        default:
            // A free table has no bill to ask for, and one that has already asked stays as it is.
            if (table.status == u"OCCUPIED")
                table.status = QStringLiteral("BILL_REQUESTED");
            break;
        }
    }
    ++m_turn;
}

void StandinTableOrders::settle(const QString& restaurantId)
{
    // Both lists are fetched once and then searched for each table.
    const QList<QJsonObject> staffOrders = m_pos.openTableOrders(restaurantId);
    const QList<QJsonObject> platformOrders = m_orders.orders(restaurantId);
    for (StandinTable& table : m_tables.tables(restaurantId)) {
        // The orders running at the table, and when the first of them was placed.
        bool live = false;
        std::optional<QDateTime> firstRunning;
        // Keeps the earliest readable time. An order whose time cannot be read still marks the
        // table as live.
        const auto runs = [&live, &firstRunning](const QJsonObject& order) {
            live = true;
            const QDateTime at = placedAtOf(order);
            if (at.isValid() && (!firstRunning || at < *firstRunning))
                firstRunning = at;
        };
        for (const QJsonObject& order : platformOrders) {
            if (order.value("tableLabel").toString() == table.label && isRunning(order.value("status").toString()))
                runs(order);
        }
        // No status check here: whatever openTableOrders returns counts as running.
        for (const QJsonObject& order : staffOrders) {
            if (order.value("tableLabel").toString() == table.label)
                runs(order);
        }
        if (live && !isSeated(table)) {
            table.status = QStringLiteral("OCCUPIED");
            // Seating the table at its earliest running order keeps that order in the session
            // summed below: with orders from 12:10 and 12:04 the session starts at 12:04. Without
            // a readable time it starts now.
            table.seatedAt = firstRunning.value_or(QDateTime::currentDateTimeUtc());
            // The guests are at the table, so its reservation is over.
            table.reservedAt.reset();
            table.reservedParty.reset();
        }
        // Zeroed before the seated check, so a table that has been freed loses its old figures,
        // and repeated calls do not add the same orders twice.
        table.sessionTotalMinor = 0;
        table.sessionOrders = 0;
        table.pendingOrders = 0;
        if (!isSeated(table))
            continue;
        // Without a seating time the date stays invalid, and the orders are then not filtered by
        // time.
        const QDateTime since = table.seatedAt.value_or(QDateTime());
        for (const QJsonObject& order : platformOrders) {
            // With guests seated since 12:04, an order from 11:30 belongs to earlier guests and is
            // left out. Orders that are finished still count, since the session is a total and not
            // a list of running work.
            const QString status = order.value("status").toString();
            if (order.value("tableLabel").toString() != table.label || status == u"REJECTED" ||
                status == u"CANCELLED" || (since.isValid() && placedAtOf(order) < since))
                continue;
            table.sessionTotalMinor += order.value("totalMinor").toInteger();
            ++table.sessionOrders;
            table.pendingOrders += status == u"PLACED" ? 1 : 0;
        }
        for (const QJsonObject& order : staffOrders) {
            if (order.value("tableLabel").toString() != table.label)
                continue;
            // The staff's orders are added whole, with no check against the seating time, and do
            // not raise pendingOrders.
            table.sessionTotalMinor += order.value("totalMinor").toInteger();
            ++table.sessionOrders;
        }
    }
}

FakeResponse StandinTableOrders::board(const QString& restaurantId) const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // settingsOf and nameOf may be left unset, and calling an empty std::function throws, hence
    // the checks. userOf, mayUse and menuOf are called without one and must be given to install.
    const QJsonObject settings = m_sources.settingsOf ? m_sources.settingsOf(restaurantId) : QJsonObject{};
    const QList<QJsonObject> staffOrders = m_pos.openTableOrders(restaurantId);
    const QList<QJsonObject> platformOrders = m_orders.orders(restaurantId);
    const auto staffName = [this](const QJsonObject& order) -> QJsonValue {
        const QString name = m_sources.nameOf ? m_sources.nameOf(order.value("placedBy").toString()) : QString();
        // An unknown name becomes null rather than an empty text.
        return name.isEmpty() ? QJsonValue() : QJsonValue(name);
    };
    QJsonArray tables;
    for (const StandinTable& table : m_tables.tables(restaurantId)) {
        QJsonArray orders;
        // The guests' orders come first, then the staff's, both with the same keys. origin tells
        // them apart, and placedById is null for a guest.
        for (const QJsonObject& order : platformOrders) {
            const QString status = order.value("status").toString();
            if (order.value("tableLabel").toString() != table.label || !isRunning(status))
                continue;
            orders.append(QJsonObject{{"orderId", order.value("id")},
                                      {"number", order.value("number").toVariant().toLongLong()},
                                      {"status", status},
                                      {"minutes", minutesSince(order.value("placedAt"), now)},
                                      {"origin", QJsonObject{{"kind", "CUSTOMER"}}},
                                      {"lines", boardLines(order.value("lines").toArray())},
                                      {"placedById", QJsonValue()}});
        }
        for (const QJsonObject& order : staffOrders) {
            if (order.value("tableLabel").toString() != table.label)
                continue;
            orders.append(QJsonObject{{"orderId", order.value("id")},
                                      {"number", order.value("number")},
                                      {"status", order.value("status")},
                                      {"minutes", minutesSince(order.value("placedAt"), now)},
                                      {"origin", QJsonObject{{"kind", "STAFF"}, {"staffName", staffName(order)}}},
                                      {"lines", boardLines(order.value("lines").toArray())},
                                      {"placedById", order.value("placedBy")}});
        }
        tables.append(QJsonObject{{"id", table.id},
                                  {"label", table.label},
                                  {"seats", table.seats},
                                  {"section", table.section.isEmpty() ? QJsonValue() : QJsonValue(table.section)},
                                  {"status", table.status},
                                  {"waiterRequested", table.waiterRequested},
                                  {"orders", orders}});
    }
    // Settings that are missing fall back to notifying the waiter and to the KDS mode.
    return FakeResponse::json(QJsonObject{{"tables", tables},
                                          {"notifyWaiterReady", settings.value("notifyWaiterReady").toBool(true)},
                                          {"kitchenMode", settings.value("kitchenMode").toString("KDS")}});
}

FakeResponse StandinTableOrders::choices(const QString& restaurantId) const
{
    const QList<QJsonObject> open = m_pos.openTableOrders(restaurantId);
    QJsonArray list;
    for (const StandinTable& table : m_tables.tables(restaurantId)) {
        // Starts as null and stays so for a table without an open order, which makes hasOpenTab
        // false. If several orders match, the last one's number stands.
        QJsonValue openNumber;
        for (const QJsonObject& order : open) {
            if (order.value("tableLabel").toString() == table.label)
                openNumber = order.value("number");
        }
        list.append(QJsonObject{{"label", table.label},
                                {"seats", table.seats},
                                {"hasOpenTab", !openNumber.isNull()},
                                {"openNumber", openNumber},
                                {"section", table.section.isEmpty() ? QJsonValue() : QJsonValue(table.section)}});
    }
    return FakeResponse::json(list);
}

FakeResponse StandinTableOrders::place(const QString& restaurantId, const QString& user, const QJsonObject& body)
{
    const QString key = body.value("opKey").toString();
    if (key.isEmpty())
        return FakeResponse::error(400, "VALIDATION_ERROR", "A table order carries its opKey");
    // The same key is the same order: its first answer, and nothing is made again.
    QHash<QString, FakeResponse>& answers = m_answers[restaurantId];
    // Looked up before the table is, so a repeated request gets its first answer even if the table
    // can no longer be found.
    if (const auto done = answers.constFind(key); done != answers.cend())
        return *done;
    const QString label = body.value("tableLabel").toString().trimmed();
    StandinTable* table = m_tables.tableByLabel(restaurantId, label);
    if (!table)
        return FakeResponse::error(404, "TABLE_NOT_FOUND", "No table with this label");
    const FakeResponse answer = m_pos.placeTableOrder(restaurantId, user, body);
    // Only a 200 is remembered, so an order that was refused can be sent again with the same key.
    if (answer.status == 200) {
        if (!isSeated(*table)) {
            table->status = QStringLiteral("OCCUPIED");
            table->seatedAt = QDateTime::currentDateTimeUtc();
        }
        answers.insert(key, answer);
    }
    return answer;
}

FakeResponse StandinTableOrders::handle(const QString& restaurantId, const QString& tableId, const QJsonObject& body)
{
    StandinTable* table = m_tables.table(restaurantId, tableId);
    if (!table)
        return FakeResponse::error(404, "TABLE_NOT_FOUND", "No table with this id");
    const QString kind = body.value("kind").toString();
    // Answering a call clears it, so a second answer to the same call gets a 404.
    if (kind == u"WAITER") {
        if (!table->waiterRequested)
            return FakeResponse::error(404, "REQUEST_NOT_FOUND", "Nobody is calling at this table");
        table->waiterRequested = false;
    } else if (kind == u"BILL") {
        if (table->status != u"BILL_REQUESTED")
            return FakeResponse::error(404, "REQUEST_NOT_FOUND", "Nobody asked for the bill here");
        // The guests are still seated after the bill request is handled: the table goes back to
        // occupied with its seating time unchanged, and its session goes on.
        table->status = QStringLiteral("OCCUPIED");
    } else {
        return FakeResponse::error(400, "VALIDATION_ERROR", "The kind is WAITER or BILL");
    }
    return FakeResponse::json(QJsonObject{});
}

} // namespace velmora::standin
