/*
 * Answers the kitchen display's requests from orders, menu and settings that it reads afresh
 * through the callbacks in m_sources. It keeps only what the kitchen adds itself, per restaurant
 * in m_kitchens: line statuses, rush and recall marks, item stations and line ids. Tickets are
 * built on each read by laying that state over the orders. Changes write to the state, and once an
 * order's last line is done, the order's own source is told that it is ready. Line ids are handed
 * out while tickets are built, so a client has to read tickets before it can change a line.
 */
#include "tools/standin/standin_kitchen.h"

#include <QJsonArray>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// The stations a request may name. stationOfCategory never gives NONE, so an item gets that one
// only through the items/stations route.
const QStringList kStations{QStringLiteral("HOT"), QStringLiteral("COLD"), QStringLiteral("DRINKS"),
                            QStringLiteral("DESSERT"), QStringLiteral("NONE")};

// A name as the platform keeps it: one text, or texts by language.
bool isNamed(const QJsonValue& name)
{
    // An empty text or object counts as no name, which lets ticket look for the size's name in the
    // menu instead.
    return (name.isString() && !name.toString().isEmpty()) || (name.isObject() && !name.toObject().isEmpty());
}

// A missing or unreadable time comes back as an invalid QDateTime, which the caller has to check
// before it counts with it.
QDateTime timeOf(const QJsonObject& order, const char* key)
{
    return QDateTime::fromString(order.value(QLatin1String(key)).toString(), Qt::ISODate);
}

// Only orders in these two statuses get a ticket, and line changes, done and recall are refused
// for others. READY is included so that a finished order can still be recalled.
bool inKitchen(const QString& status)
{
    return status == u"ACCEPTED" || status == u"READY";
}

} // namespace

// Matches the menu's category names exactly; a category not listed here, or an empty one, goes to
// HOT.
QString StandinKitchen::stationOfCategory(const QString& category)
{
    if (category == u"Boissons")
        return QStringLiteral("DRINKS");
    if (category == u"Desserts")
        return QStringLiteral("DESSERT");
    if (category == u"Entrées" || category == u"Salades")
        return QStringLiteral("COLD");
    return QStringLiteral("HOT");
}

// A station set by hand wins over the one from the item's category. An item that is no longer on
// the menu still gets HOT, so its order line does not drop out of the kitchen.
QString StandinKitchen::stationOf(Kitchen& kitchen, const QString& restaurantId, const QString& itemId)
{
    if (kitchen.itemStations.contains(itemId))
        return kitchen.itemStations.value(itemId);
    for (const QJsonObject& item : m_sources.menuOf(restaurantId)) {
        if (item.value("id").toString() == itemId)
            return stationOfCategory(item.value("category").toString());
    }
    return QStringLiteral("HOT");
}

// Gives a line the same id each time its ticket is built, so an id the client holds stays good.
// The key is the order and the line's place in it, so lines have to keep their places: one put in
// before others would take over their ids and statuses. The counter is shared by the restaurants,
// so no two lines get the same id.
qint64 StandinKitchen::lineId(Kitchen& kitchen, const QString& orderId, int place)
{
    const QString key = orderId + u'|' + QString::number(place);
    if (!kitchen.lineIds.contains(key))
        kitchen.lineIds.insert(key, m_nextLine++);
    return kitchen.lineIds.value(key);
}

// The way back from lineId: searches this restaurant's ids only, so a line of another restaurant
// is not found. The two out parameters are set only when it returns true.
bool StandinKitchen::findLine(const QString& restaurantId, qint64 id, QString& orderId, int& place) const
{
    const Kitchen kitchen = m_kitchens.value(restaurantId);
    for (auto it = kitchen.lineIds.cbegin(); it != kitchen.lineIds.cend(); ++it) {
        if (it.value() == id) {
            // Split at the last bar, since the place is a plain number while an order id might
            // hold a bar: "a|7|2" gives order "a|7" and place 2.
            const qsizetype bar = it.key().lastIndexOf(u'|');
            orderId = it.key().left(bar);
            place = it.key().mid(bar + 1).toInt();
            return true;
        }
    }
    return false;
}

// Looks among the platform's orders first, then the counter's, and sets `online` to tell which
// source to inform later. An empty object means not found, and `online` is then left as it was.
QJsonObject StandinKitchen::orderOf(const QString& restaurantId, const QString& orderId, bool& online) const
{
    for (const QJsonObject& order : m_sources.platformOrders(restaurantId)) {
        if (order.value("id").toString() == orderId) {
            online = true;
            return order;
        }
    }
    for (const QJsonObject& order : m_sources.counterOrders(restaurantId)) {
        if (order.value("id").toString() == orderId) {
            online = false;
            return order;
        }
    }
    return {};
}

// Builds one order's ticket for a station, or for the whole kitchen when `station` is empty.
// Returns an empty object when the station has no line in the order, and tickets leaves that out.
QJsonObject StandinKitchen::ticket(Kitchen& kitchen, const QString& restaurantId, const QJsonObject& order, bool online,
                                   const QString& station)
{
    const QString id = order.value("id").toString();
    const OrderState state = kitchen.orders.value(id);
    const bool ready = order.value("status").toString() == u"READY";
    QHash<QString, QJsonObject> menu;
    for (const QJsonObject& item : m_sources.menuOf(restaurantId))
        menu.insert(item.value("id").toString(), item);

    QJsonArray lines;
    bool allDone = true;
    bool started = false;
    const QJsonArray orderLines = order.value("lines").toArray();
    for (int place = 0; place < orderLines.size(); ++place) {
        const QJsonObject line = orderLines[place].toObject();
        const QString itemId = line.value("itemId").toString();
        const QString lineStation = stationOf(kitchen, restaurantId, itemId);
        QString status = state.lineStatus.value(place, QStringLiteral("NEW"));
        // An order can become READY without its lines being marked here, so its lines show as done
        // whatever was stored. After a recall the stored statuses count again, though the order
        // itself may still be READY.
        if (ready && !state.recalled)
            status = QStringLiteral("DONE");
        // The id is taken before the station filter below, so a line gets its id even when it is
        // left out of this ticket. A line without a round counts as round 1, thus not as an
        // addition.
        QJsonObject out{{"id", lineId(kitchen, id, place)},
                        {"name", line.value("name")},
                        {"quantity", line.value("quantity")},
                        {"station", lineStation},
                        {"status", status},
                        {"isAddition", line.value("round").toInt(1) > 1}};
        if (!line.value("note").toString().trimmed().isEmpty())
            out.insert("note", line.value("note").toString().trimmed());
        // Counter lines name their size and options; platform lines are named from the menu. Both go
        // in every language they have: the display shows them in its own.
        QJsonValue size = line.value("sizeName");
        // Option names on the line win; only when there are none are they looked up in the menu by
        // the line's option ids.
        QJsonArray options = line.value("optionNames").toArray();
        const QJsonObject item = menu.value(itemId);
        const QJsonArray sizes = item.value("sizes").toArray();
        for (const QJsonValue& s : sizes) {
            // The menu's size name is used only when the item has several sizes, as the name of a
            // single size tells the cook nothing.
            if (!isNamed(size) && sizes.size() > 1 && s.toObject().value("id") == line.value("sizeId"))
                size = s.toObject().value("name");
        }
        if (options.isEmpty()) {
            const QJsonArray chosen = line.value("optionIds").toArray();
            for (const QJsonValue& group : item.value("optionGroups").toArray()) {
                for (const QJsonValue& option : group.toObject().value("options").toArray()) {
                    if (chosen.contains(option.toObject().value("id")))
                        options.append(option.toObject().value("name"));
                }
            }
        }
        if (isNamed(size))
            out.insert("sizeName", size);
        out.insert("optionNames", options);
        // From here on only the station's own lines count, so the column is that of the station:
        // with the salad done and the grill still at work, the COLD ticket is DONE while the whole
        // order's ticket is PREPARING.
        if (!station.isEmpty() && lineStation != station)
            continue;
        allDone = allDone && status == u"DONE";
        started = started || status != u"NEW";
        lines.append(out);
    }
    if (lines.isEmpty())
        return {};

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The wait runs from acceptance, or from placing when the order has no acceptance time.
    const QDateTime since = order.contains("acceptedAt") ? timeOf(order, "acceptedAt") : timeOf(order, "placedAt");
    // An unreadable time gives a wait of 0, and so does one in the future, so the wait is never
    // negative.
    const qint64 wait = since.isValid() ? qMax<qint64>(0, since.secsTo(now)) : 0;
    // The column is DONE when each listed line is, PREPARING once one has left NEW, else NEW.
    // Urgency goes by the wait in seconds, limits included: 479 is OK, 480 is WARN and 900 is
    // LATE. Rush holds if either the kitchen or the order itself says so.
    QJsonObject out{{"orderId", id},
                    {"number", order.value("number")},
                    {"channel", online ? "ONLINE" : "IN_STORE"},
                    {"type", order.value("type")},
                    {"tableLabel", order.value("tableLabel")},
                    {"note", order.value("note")},
                    {"rush", state.rush || order.value("rush").toBool()},
                    {"column", allDone   ? "DONE"
                               : started ? "PREPARING"
                                         : "NEW"},
                    {"urgency", wait >= 15 * 60  ? "LATE"
                                : wait >= 8 * 60 ? "WARN"
                                                 : "OK"},
                    {"waitSeconds", wait},
                    {"placedAt", order.value("placedAt")},
                    {"canRecall", allDone && inKitchen(order.value("status").toString())},
                    {"lines", lines}};
    if (order.contains("scheduledFor"))
        out.insert("scheduledFor", order.value("scheduledFor"));
    if (online) {
        out.insert("customerName", order.value("customer").toObject().value("name"));
        if (order.value("type").toString() == u"DELIVERY") {
            const QJsonObject driver = order.value("driver").toObject();
            // A kind other than OWN, or no driver at all yet, is shown as PLATFORM.
            QJsonObject delivery{{"mode", driver.value("kind").toString() == u"OWN" ? "OWN" : "PLATFORM"},
                                 {"status", driver.value("status")}};
            if (driver.contains("name"))
                delivery.insert("driverName", driver.value("name"));
            out.insert("delivery", delivery);
        }
    } else {
        out.insert("guestName", order.value("guestName"));
        if (order.value("type").toString() == u"TABLE") {
            QJsonObject origin = order.value("origin").toObject();
            // A table order that does not say where it came from is taken as entered by staff.
            if (origin.isEmpty())
                origin = QJsonObject{{"kind", "STAFF"}};
            // nameOf is the one source that may be left unset, so it is tested before the call. A
            // name already in the origin is kept, and a customer's own order gets no staff name.
            if (!origin.contains("staffName") && origin.value("kind").toString() != u"CUSTOMER" && m_sources.nameOf) {
                const QString name = m_sources.nameOf(order.value("placedBy").toString());
                if (!name.isEmpty())
                    origin.insert("staffName", name);
            }
            out.insert("origin", origin);
        }
    }
    return out;
}

// Not const, although it serves reads: building a ticket may hand out new line ids. Platform
// orders come first, then counter orders, each in the order its source gives them.
QList<QJsonObject> StandinKitchen::tickets(const QString& restaurantId, const QString& station)
{
    Kitchen& kitchen = m_kitchens[restaurantId];
    QList<QJsonObject> made;
    const auto add = [&](const QList<QJsonObject>& orders, bool online) {
        for (const QJsonObject& order : orders) {
            if (!inKitchen(order.value("status").toString()))
                continue;
            const QJsonObject one = ticket(kitchen, restaurantId, order, online, station);
            if (!one.isEmpty())
                made.append(one);
        }
    };
    add(m_sources.platformOrders(restaurantId), true);
    add(m_sources.counterOrders(restaurantId), false);
    return made;
}

// Measures the whole kitchen, not one station. With capacity 6 and base 15, 13 meals left give 15
// + 5 * (13 / 6) = 25 minutes, as the division drops the rest, and busy is true because 13 is more
// than 12.
QJsonObject StandinKitchen::load(const QString& restaurantId)
{
    qint64 meals = 0;
    qint64 active = 0;
    for (const QJsonObject& one : tickets(restaurantId, {})) {
        if (one.value("column").toString() == u"DONE")
            continue;
        ++active;
        for (const QJsonValue& line : one.value("lines").toArray()) {
            // Lines already done inside an open ticket no longer count as work.
            if (line.toObject().value("status").toString() != u"DONE")
                meals += line.toObject().value("quantity").toInteger();
        }
    }
    const QJsonObject settings = m_sources.settingsOf(restaurantId).value("settings").toObject();
    // At least 1, because the capacity is divided by below.
    const qint64 capacity = qMax<qint64>(1, settings.value("kitchenCapacity").toInteger(6));
    const qint64 base = settings.value("baseMinutes").toInteger(15);
    return {{"pendingMeals", meals},
            {"suggestedPrepMinutes", base + 5 * (meals / capacity)},
            {"busy", meals > capacity * 2},
            {"activeTickets", active},
            {"capacity", capacity}};
}

// Marks the lines of one station as done, or all of them when `station` is empty. The order
// becomes ready only when the lines of the other stations are done too, and the answer's `ready`
// tells which case it was.
FakeResponse StandinKitchen::done(const QString& restaurantId, const QString& orderId, const QString& station)
{
    bool online = false;
    const QJsonObject order = orderOf(restaurantId, orderId, online);
    if (order.isEmpty())
        return FakeResponse::error(404, "ORDER_NOT_FOUND", "No such order");
    if (!inKitchen(order.value("status").toString()))
        return FakeResponse::error(409, "ORDER_CLOSED", "The order is closed");
    Kitchen& kitchen = m_kitchens[restaurantId];
    OrderState& state = kitchen.orders[orderId];
    const QJsonArray lines = order.value("lines").toArray();
    bool allDone = true;
    for (int place = 0; place < lines.size(); ++place) {
        const QString itemId = lines[place].toObject().value("itemId").toString();
        if (station.isEmpty() || stationOf(kitchen, restaurantId, itemId) == station)
            state.lineStatus.insert(place, QStringLiteral("DONE"));
        // A line that was never touched has no stored status, which reads as empty text and so
        // keeps the order open.
        allDone = allDone && state.lineStatus.value(place) == u"DONE";
    }
    if (allDone) {
        // Ends the recall, so that a READY order's lines show as done again.
        state.recalled = false;
        // The source is told only while the order is ACCEPTED: one that was recalled after it was
        // READY is finished again without a second announcement.
        if (order.value("status").toString() == u"ACCEPTED")
            (online ? m_sources.platformReady : m_sources.counterReady)(restaurantId, orderId);
    }
    return FakeResponse::json(QJsonObject{{"ok", true}, {"ready", allDone}});
}

void StandinKitchen::install(test::FakePlatform& platform, Sources sources)
{
    m_sources = std::move(sources);
    const QString base = QStringLiteral("/organizations/{org}/kitchen");
    using Handler = std::function<FakeResponse(const QString& org, const RecordedRequest&)>;
    // Wraps each handler in the same two checks, sign-in (401) and membership (403), so the
    // handlers below can rely on both. The inner function holds its own copy of the handler and
    // not `platform`, which is a reference used only during install.
    const auto route = [this, &platform](const QByteArray& method, const QString& path, Handler handler) {
        platform.on(method, path, [this, handler](const RecordedRequest& r) {
            const QString user = m_sources.userOf(r.header("Authorization"));
            if (user.isEmpty())
                return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
            const QString org = r.params.value("org");
            if (!m_sources.mayUse(user, org))
                return FakeResponse::error(403, "FORBIDDEN", "Not a member of this restaurant");
            return handler(org, r);
        });
    };

    // Without a station in the query the text is empty, and the tickets then cover all stations.
    route("GET", base + "/tickets", [this](const QString& org, const RecordedRequest& r) {
        const QString station = r.query.queryItemValue("station");
        const QJsonObject answer = m_sources.settingsOf(org);
        const QJsonObject settings = answer.value("settings").toObject();
        QJsonArray list;
        for (const QJsonObject& one : tickets(org, station))
            list.append(one);
        // The fallbacks after each key apply when the restaurant's settings do not have it.
        return FakeResponse::json(QJsonObject{
            {"settings", QJsonObject{{"warnMinutes", settings.value("warnMinutes").toInt(8)},
                                     {"lateMinutes", settings.value("lateMinutes").toInt(15)},
                                     {"groupSimilarItems", settings.value("groupSimilarItems").toBool()},
                                     {"kitchenMode", answer.value("kitchenMode").toString(QStringLiteral("KDS"))}}},
            {"tickets", list}});
    });
    route("GET", base + "/load",
          [this](const QString& org, const RecordedRequest&) { return FakeResponse::json(load(org)); });
    route("POST", base + "/lines/{line}/status", [this](const QString& org, const RecordedRequest& r) {
        const QString status = r.object().value("status").toString();
        if (status != u"NEW" && status != u"PREPARING" && status != u"DONE")
            return FakeResponse::error(400, "VALIDATION_ERROR", "The status is NEW, PREPARING or DONE");
        QString orderId;
        int place = 0;
        // Only lines that were listed in a ticket before have an id to be found.
        if (!findLine(org, r.params.value("line").toLongLong(), orderId, place))
            return FakeResponse::error(404, "LINE_NOT_FOUND", "No such line");
        bool online = false;
        const QJsonObject order = orderOf(org, orderId, online);
        // An order that its source no longer lists comes back empty, has no status, and is
        // therefore answered as closed too.
        if (!inKitchen(order.value("status").toString()))
            return FakeResponse::error(409, "ORDER_CLOSED", "The order is closed");
        // Stored before the check below, which has to see this line's new status.
        m_kitchens[org].orders[orderId].lineStatus.insert(place, status);
        // The last line done makes the order ready, as the done button does.
        const QJsonArray lines = order.value("lines").toArray();
        const OrderState& state = m_kitchens[org].orders[orderId];
        bool allDone = true;
        for (int i = 0; i < lines.size(); ++i)
            allDone = allDone && state.lineStatus.value(i) == u"DONE";
        // Passes no station, so the whole order is finished along the same path as the done
        // button, including the message to its source.
        if (allDone)
            return done(org, orderId, {});
        return FakeResponse::json(QJsonObject{{"ok", true}});
    });
    route("POST", base + "/orders/{order}/done", [this](const QString& org, const RecordedRequest& r) {
        const QJsonValue station = r.object().value("station");
        // Leaving the station out means the whole order. One that is given has to be in the list,
        // so an explicit null is refused rather than taken as the whole order.
        if (!station.isUndefined() && !kStations.contains(station.toString()))
            return FakeResponse::error(400, "VALIDATION_ERROR", "No such station");
        return done(org, r.params.value("order"), station.toString());
    });
    route("POST", base + "/orders/{order}/recall", [this](const QString& org, const RecordedRequest& r) {
        const QString orderId = r.params.value("order");
        bool online = false;
        const QJsonObject order = orderOf(org, orderId, online);
        if (order.isEmpty())
            return FakeResponse::error(404, "ORDER_NOT_FOUND", "No such order");
        if (!inKitchen(order.value("status").toString()))
            return FakeResponse::error(409, "ORDER_CLOSED", "The order is closed");
        OrderState& state = m_kitchens[org].orders[orderId];
        // Without this mark ticket would go on showing the lines of a READY order as done. The
        // order's source is not told of the recall, so the order's own status stays as it is.
        state.recalled = true;
        // Each line goes back to PREPARING, whichever station it belongs to, so the order has to
        // be finished line by line or with done again.
        for (int place = 0; place < order.value("lines").toArray().size(); ++place)
            state.lineStatus.insert(place, QStringLiteral("PREPARING"));
        return FakeResponse::json(QJsonObject{{"ok", true}});
    });
    route("POST", base + "/orders/{order}/rush", [this](const QString& org, const RecordedRequest& r) {
        const QString orderId = r.params.value("order");
        bool online = false;
        if (orderOf(org, orderId, online).isEmpty())
            return FakeResponse::error(404, "ORDER_NOT_FOUND", "No such order");
        // Checked first because toBool turns anything that is not a boolean into false, which
        // would quietly clear the mark.
        if (!r.object().value("rush").isBool())
            return FakeResponse::error(400, "VALIDATION_ERROR", "rush is true or false");
        m_kitchens[org].orders[orderId].rush = r.object().value("rush").toBool();
        return FakeResponse::json(QJsonObject{{"ok", true}});
    });
    route("GET", base + "/items", [this](const QString& org, const RecordedRequest&) {
        Kitchen& kitchen = m_kitchens[org];
        QJsonArray items;
        for (const QJsonObject& item : m_sources.menuOf(org)) {
            const QString id = item.value("id").toString();
            // Shows the station in effect, whether set by hand or taken from the category, through
            // the same lookup the tickets use.
            items.append(QJsonObject{{"id", id},
                                     {"name", item.value("name")},
                                     {"category", item.value("category")},
                                     {"station", stationOf(kitchen, org, id)}});
        }
        return FakeResponse::json(QJsonObject{{"items", items}});
    });
    route("PUT", base + "/items/stations", [this](const QString& org, const RecordedRequest& r) {
        const QString station = r.object().value("station").toString();
        if (!kStations.contains(station))
            return FakeResponse::error(400, "VALIDATION_ERROR", "No such station");
        Kitchen& kitchen = m_kitchens[org];
        // Open tickets follow at their next read, since ticket asks for each line's station anew.
        // A request without item ids changes nothing and still succeeds.
        for (const QJsonValue& id : r.object().value("itemIds").toArray())
            kitchen.itemStations.insert(id.toString(), station);
        return FakeResponse::json(QJsonObject{{"ok", true}});
    });
}

} // namespace velmora::standin
