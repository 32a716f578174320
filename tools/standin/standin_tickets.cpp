/*
 * Answers two read routes with the data for printing an order: a kitchen ticket grouped by
 * station, and a receipt for a sale or a delivery. Each request passes the session and restaurant
 * checks, then the order is looked up, first among the platform's orders and then among the
 * counter's. The menu is flattened into lookup tables of names and stations, through which both
 * kinds of print turn the ids in the order's lines into text. Print settings supply the copies,
 * logo switch and footer. Nothing here changes an order, and install() must run first, as it
 * stores the sources the other methods read.
 */
#include "tools/standin/standin_tickets.h"

#include "tools/standin/standin_kitchen.h"
#include "tools/standin/standin_orders.h"

#include <QJsonArray>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// Sizes and options are looked up per item, so the same id under two items can carry two names.
QString key(const QString& itemId, const QString& id)
{
    return itemId + QLatin1Char('|') + id;
}

QString frenchName(const QJsonObject& named)
{
    return named.value("name").toObject().value("fr").toString();
}

// The address may be an object with a "text" member or plain text; when it is missing the result
// is empty.
QString addressOf(const QJsonObject& order)
{
    const QJsonValue address = order.value("delivery").toObject().value("address");
    return address.isObject() ? address.toObject().value("text").toString() : address.toString();
}

} // namespace

// The menu is walked once per ticket, so that each line then needs only hash lookups, and a menu
// edit shows on the next print.
StandinTickets::MenuNames StandinTickets::menuNames(const QString& restaurantId) const
{
    MenuNames names;
    for (const QJsonObject& item : m_menuOf(restaurantId)) {
        const QString id = item.value("id").toString();
        names.stations.insert(id, StandinKitchen::stationOfCategory(item.value("category").toString()));
        for (const QJsonValue& size : item.value("sizes").toArray())
            names.sizes.insert(key(id, size.toObject().value("id").toString()), frenchName(size.toObject()));
        // The groups are flattened: an option is found by item and option id alone, so an id
        // repeated in two groups of one item keeps the name read last.
        for (const QJsonValue& group : item.value("optionGroups").toArray()) {
            for (const QJsonValue& option : group.toObject().value("options").toArray())
                names.options.insert(key(id, option.toObject().value("id").toString()), frenchName(option.toObject()));
        }
    }
    return names;
}

// Kitchen tickets and receipts share this, so a change to a line's shape reaches both.
QJsonObject StandinTickets::lineJson(const QJsonObject& line, const MenuNames& menu)
{
    const QString item = line.value("itemId").toString();
    QJsonObject out{
        {"quantity", line.value("quantity")}, {"name", line.value("name")}, {"totalMinor", line.value("totalMinor")}};
    // A size the menu does not name is left out of the line.
    const QString size = menu.sizes.value(key(item, line.value("sizeId").toString()));
    if (!size.isEmpty())
        out.insert("sizeName", size);
    QJsonArray options;
    // Unlike a size, an option missing from the menu is still printed, under its id, so that the
    // kitchen does not lose a choice the guest made.
    for (const QJsonValue& option : line.value("optionIds").toArray())
        options.append(menu.options.value(key(item, option.toString()), option.toString()));
    if (!options.isEmpty())
        out.insert("optionNames", options);
    if (line.contains("note"))
        out.insert("note", line.value("note"));
    return out;
}

QJsonObject StandinTickets::printSettings(const QString& restaurantId) const
{
    // Without a settings source the object is empty, and the callers' defaults apply: one copy, no
    // logo and an empty footer.
    return m_settingsOf ? m_settingsOf(restaurantId).value("settings").toObject() : QJsonObject{};
}

// Everything comes in as arguments, so the ticket depends on no state of the object. The round
// decides only isAddition: 0 and 1 give false, 2 and above give true.
QJsonObject StandinTickets::kitchenTicket(const QJsonObject& order, int round, const MenuNames& menu, int copies)
{
    // Only the source "POS" counts as in store; any other one, "QR" included, is sent as online.
    QJsonObject head{{"number", order.value("number")},
                     {"channel", order.value("source").toString() == u"POS" ? "IN_STORE" : "ONLINE"},
                     {"type", order.value("type")},
                     {"placedAt", order.value("placedAt")},
                     {"rush", false}};
    // These fields are copied only when the order has them, so an absent note stays absent instead
    // of turning into null.
    for (const char* field : {"tableLabel", "note", "guestName"}) {
        if (order.contains(QLatin1String(field)))
            head.insert(QLatin1String(field), order.value(QLatin1String(field)));
    }
    if (order.value("source").toString() == u"QR")
        head.insert("origin", QJsonObject{{"kind", "CUSTOMER"}});
    // Stations in the kitchen's order, each with its lines in the order's order.
    const QStringList kitchenOrder{"COLD", "HOT", "DESSERT", "DRINKS", "NONE"};
    // Lines are grouped first and the stations written afterwards, because a hash keeps no order
    // of its own. An item no longer on the menu falls under "NONE" and is still printed.
    QHash<QString, QJsonArray> byStation;
    for (const QJsonValue& value : order.value("lines").toArray()) {
        const QJsonObject line = value.toObject();
        byStation[menu.stations.value(line.value("itemId").toString(), QStringLiteral("NONE"))].append(
            lineJson(line, menu));
    }
    QJsonArray stations;
    // Stations without lines are skipped: two HOT lines and one DRINKS line give HOT, then DRINKS.
    // A station code not listed in kitchenOrder would never reach the ticket, so a new station has
    // to be added there too.
    for (const QString& station : kitchenOrder) {
        if (byStation.contains(station))
            stations.append(QJsonObject{{"station", station}, {"lines", byStation.value(station)}});
    }
    return QJsonObject{{"copies", copies}, {"isAddition", round > 1}, {"order", head}, {"stations", stations}};
}

// The order type decides between the two kinds of receipt: it sets the kind, picks which copies
// setting is read and adds the delivery block.
QJsonObject StandinTickets::receipt(const QString& restaurantId, const QJsonObject& order, bool reprint) const
{
    const QJsonObject restaurant = m_orders->restaurant(restaurantId);
    const bool delivery = order.value("type").toString() == u"DELIVERY";
    const bool wallet = order.value("paymentMethod").toString() == u"WALLET";
    const MenuNames menu = menuNames(restaurantId);
    QJsonArray lines;
    for (const QJsonValue& line : order.value("lines").toArray())
        lines.append(lineJson(line.toObject(), menu));
    QJsonObject head{
        {"number", order.value("number")}, {"type", order.value("type")}, {"placedAt", order.value("placedAt")}};
    for (const char* field : {"tableLabel", "note", "guestName"}) {
        if (order.contains(QLatin1String(field)))
            head.insert(QLatin1String(field), order.value(QLatin1String(field)));
    }
    // The total is read as a 64-bit integer, so a large amount in minor units is not cut to the
    // range of an int.
    const qint64 total = order.value("totalMinor").toInteger();
    const QJsonObject settings = printSettings(restaurantId);
    // A missing setting, or one that is not a number, prints one copy.
    const int copies = settings.value("copies").toObject().value(delivery ? "delivery" : "sale").toInt(1);
    // Discount and rewards are fixed at 0 and the payments list is empty. The amount due comes
    // from the order's own payableMinor and is not worked out from the total. Any city other than
    // Oran gets the Algiers address.
    QJsonObject receipt{
        {"kind", delivery ? "DELIVERY" : "SALE"},
        {"reprint", reprint},
        {"order", head},
        {"restaurant", QJsonObject{{"name", restaurant.value("displayNameI18n").toObject().value("fr")},
                                   {"address", restaurant.value("city").toString() == u"Oran"
                                                   ? QStringLiteral("5 boulevard de la Soummam, Oran")
                                                   : QStringLiteral("12 rue Didouche Mourad, Alger")},
                                   {"phone", "+213 21 63 45 12"}}},
        {"totals", QJsonObject{{"linesTotalMinor", order.value("subtotalMinor")},
                               {"discountMinor", 0},
                               {"deliveryFeeMinor", order.value("deliveryFeeMinor")},
                               {"totalMinor", total},
                               {"rewardsMinor", 0},
                               {"dueMinor", order.value("payableMinor")}}},
        {"print", QJsonObject{{"showLogo", settings.value("showLogo").toBool()},
                              {"footer", settings.value("footer").toString()},
                              {"copies", copies}}},
        {"payments", QJsonArray{}},
        {"lines", lines},
    };
    // The key is present only for wallet payments; other methods leave it out.
    if (wallet)
        receipt.insert("onlinePayment", "WALLET");
    if (delivery) {
        const QJsonObject customer = order.value("customer").toObject();
        QJsonObject details{{"customerName", customer.value("name")},
                            {"customerPhone", customer.value("phone")},
                            {"address", addressOf(order)}};
        // The handover code travels with the QR: an order without handoverQr sends neither.
        if (order.contains("handoverQr")) {
            details.insert("handoverQr", order.value("handoverQr"));
            details.insert("handoverCode", order.value("handoverCode"));
        }
        if (order.value("pickupMethod").toString() == u"NUMBER")
            details.insert("handoverMode", "BY_NUMBER");
        receipt.insert("delivery", details);
    }
    return receipt;
}

void StandinTickets::install(test::FakePlatform& platform, UserOf userOf, const StandinOrders& orders, MenuOf menuOf)
{
    m_userOf = std::move(userOf);
    m_menuOf = std::move(menuOf);
    // Only the address is kept, so later reads see the orders as they are at that moment.
    m_orders = &orders;
    // The reads share their checks: a session, a restaurant of the user, an order of it.
    const auto read = [this](const RecordedRequest& r, const std::function<FakeResponse(const QString&)>& answer) {
        // A failed check answers at once and the order is not looked up, so a caller without
        // rights cannot learn whether an id exists.
        const QString user = m_userOf(r.header("authorization"));
        if (user.isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const QString org = r.params.value("org");
        if (!m_orders->mayUse(user, org))
            return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
        return answer(org);
    };
    const auto withOrder = [this](const QString& org, const RecordedRequest& r,
                                  const std::function<FakeResponse(const QJsonObject&)>& answer) {
        std::optional<QJsonObject> order = m_orders->order(org, r.params.value("order"));
        // The counter is asked only when the platform's orders lack the id, so the platform's
        // order wins if both hold it. Without a counter source the answer is the 404 below.
        if (!order && m_counterOrderOf)
            order = m_counterOrderOf(org, r.params.value("order"));
        if (!order)
            return FakeResponse::error(404, "ORDER_NOT_FOUND", "No such order");
        return answer(*order);
    };
    // The route copies both helpers, since they are locals of install() and the handler runs after
    // it has returned. The inner lambdas may capture by reference because the helpers call them
    // before returning.
    platform.on("GET", "/organizations/{org}/receipts/orders/{order}/kitchen-ticket",
                [this, read, withOrder](const RecordedRequest& r) {
                    return read(r, [&](const QString& org) {
                        return withOrder(org, r, [&](const QJsonObject& order) {
                            // A missing or unreadable round becomes 0, which prints as a first
                            // ticket.
                            const int round = r.query.queryItemValue("round").toInt();
                            const int copies = printSettings(org).value("copies").toObject().value("kitchen").toInt(1);
                            return FakeResponse::json(kitchenTicket(order, round, menuNames(org), copies));
                        });
                    });
                });
    platform.on("GET", "/organizations/{org}/receipts/orders/{order}",
                [this, read, withOrder](const RecordedRequest& r) {
                    return read(r, [&](const QString& org) {
                        return withOrder(org, r, [&](const QJsonObject& order) {
                            // Only the exact value "1" marks a reprint; "true" or a missing
                            // parameter gives an ordinary receipt.
                            return FakeResponse::json(receipt(org, order, r.query.queryItemValue("reprint") == u"1"));
                        });
                    });
                });
}

} // namespace velmora::standin
