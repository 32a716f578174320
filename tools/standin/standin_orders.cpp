/*
 * Runs the demo restaurants' orders in memory, from arrival to completion, and answers the routes
 * that read and change them. A new order is a generated candidate filled from the restaurant's
 * menu, passed by the gate if one is set, then numbered and stored, and perhaps accepted at once.
 * A timer brings more, while orderAction moves an order through its states. Overdue orders are
 * cancelled and fined when a request or an arrival comes by, not by a timer of their own. install
 * must come first: it sets the menu source that seed draws on.
 */
#include "tools/standin/standin_orders.h"

#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tools/standin/standin_basket.h"

#include <QRandomGenerator>
#include <QTextStream>
#include <QUrlQuery>

#include <algorithm>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// StandinOnboarding's constructor stores a map position under this same id, so the two have to
// change together.
const QString kDarElBahdja = QStringLiteral("org_dar_el_bahdja");
const QString kSecond = QStringLiteral("org_saveurs_oran");
const QString kOwner = QStringLiteral("u-owner");
const QString kManager = QStringLiteral("u-manager");
// An order placed at 12:00 must be answered by 12:04; from that moment expireUnanswered cancels
// it.
constexpr int kAnswerWindowMinutes = 4;
// In hundredths of a dinar: 500 DA for each order left unanswered.
constexpr qint64 kUnansweredFineMinor = 50000;

QString iso(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// Reads back what iso wrote. A key the order lacks gives an invalid time, so callers ask for times
// that the order's state implies.
QDateTime timeOf(const QJsonObject& order, const char* key)
{
    return QDateTime::fromString(order.value(QLatin1String(key)).toString(), Qt::ISODateWithMs);
}

// Splits the orders in two: the live list shows those that pass, the history those that do not. A
// new status counts as finished until it is added here.
bool isLive(const QString& status)
{
    return status == u"PLACED" || status == u"ACCEPTED" || status == u"READY" || status == u"PICKED_UP";
}

FakeResponse wrongState(const QJsonObject& order, const QString& action)
{
    return FakeResponse::error(
        409, "INVALID_ORDER_STATE",
        QStringLiteral("Cannot %1 an order that is %2").arg(action, order.value("status").toString()));
}

// A driver without a name gets no phone either, which suits a search in progress and a
// restaurant's own courier. The name is given once a platform driver is assigned.
QJsonObject driver(const QString& status, const QString& name = {}, const QString& kind = QStringLiteral("VELMORA"))
{
    QJsonObject d{{"kind", kind}, {"status", status}};
    if (!name.isEmpty()) {
        d.insert("name", name);
        // The upper bound is exclusive; the lower one keeps the random part at six digits, so the
        // number has a constant length.
        d.insert("phone", "+213770" + QString::number(QRandomGenerator::global()->bounded(100000, 999999)));
    }
    if (status == u"SEARCHING")
        d.insert("onlineDrivers", 6);
    return d;
}

const QStringList kDrivers{QStringLiteral("Rafik T."), QStringLiteral("Sofiane B."), QStringLiteral("Walid K."),
                           QStringLiteral("Mehdi A.")};

} // namespace

// The period is set here but the timer is not started; install does that once there are
// restaurants to order from.
StandinOrders::StandinOrders(QObject* parent) : QObject(parent)
{
    m_arrivals.setInterval(defaultArrivalMs);
    connect(&m_arrivals, &QTimer::timeout, this, &StandinOrders::placeOrder);
}

// Zero or less stops the arrivals. install starts the timer whatever was set before, so stopping
// it has an effect only after install.
void StandinOrders::setArrivalPeriod(int milliseconds)
{
    if (milliseconds > 0)
        m_arrivals.start(milliseconds);
    else
        m_arrivals.stop();
}

// An empty answer means either an unknown restaurant or a user without a role in it.
QString StandinOrders::roleOf(const QString& userId, const QString& restaurantId) const
{
    for (const Restaurant& restaurant : m_restaurants) {
        if (restaurant.id == restaurantId)
            return restaurant.roles.value(userId);
    }
    return {};
}

// Having a role is enough, whichever it is: a waiter passes as the owner does.
bool StandinOrders::mayUse(const QString& userId, const QString& restaurantId) const
{
    return std::any_of(m_restaurants.cbegin(), m_restaurants.cend(), [&](const Restaurant& restaurant) {
        return restaurant.id == restaurantId && restaurant.roles.contains(userId);
    });
}

// An order of another restaurant is answered as if it did not exist. The caller gets a copy, so
// changing it leaves the stored order alone.
std::optional<QJsonObject> StandinOrders::order(const QString& restaurantId, const QString& orderId) const
{
    if (!m_orders.contains(orderId) || m_restaurantOf.value(orderId) != restaurantId)
        return std::nullopt;
    return m_orders.value(orderId);
}

// Goes through m_orderIds, which keeps the order in which orders were stored, so the result comes
// out in that sequence.
QList<QJsonObject> StandinOrders::orders(const QString& restaurantId) const
{
    QList<QJsonObject> found;
    for (const QString& id : m_orderIds) {
        if (m_restaurantOf.value(id) == restaurantId)
            found.append(m_orders.value(id));
    }
    return found;
}

// An empty object stands for an unknown restaurant; the public menu route relies on this for its
// 404.
QJsonObject StandinOrders::restaurant(const QString& restaurantId) const
{
    for (const Restaurant& entry : m_restaurants) {
        if (entry.id == restaurantId)
            return entry.json;
    }
    return {};
}

QStringList StandinOrders::restaurantIds() const
{
    QStringList ids;
    for (const Restaurant& entry : m_restaurants)
        ids.append(entry.id);
    return ids;
}

// Stores the order and returns a copy of it. A caller that changes the returned object must insert
// it into m_orders again, as arrive, seedTableOrder and seed do.
QJsonObject StandinOrders::newOrder(const QString& restaurantId, QJsonObject order, const QDateTime& now)
{
    // The counter has already moved on when the own-delivery test below divides it by 4, so the
    // delivery orders asked about are ord_live_3, ord_live_7, ord_live_11 and so on.
    const QString id = QStringLiteral("ord_live_%1").arg(m_nextOrder++);
    order.insert("id", id);
    order.insert("number", m_nextNumber++);
    // A new order carries nothing of what happens to an order later, not even the auto-accept flag
    // (set by accept rules only).
    for (const char* gone : {"prepMinutes", "estimatedReadyAt", "handoverCode", "handoverQr", "driver", "pickupMethod",
                             "completedAt", "pickedUpAt", "rejectReason", "rejectReasonCode", "rejectNote",
                             "autoAccepted", "prepLateNotified", "absentReturn"})
        order.remove(QLatin1String(gone));
    order.insert("status", "PLACED");
    order.insert("placedAt", iso(now));
    order.insert("respondBy", iso(now.addSecs(kAnswerWindowMinutes * 60)));
    order.insert("respondReminded", false);
    order.insert("extraPrepMinutes", 0);
    // Now and then no platform driver is free and the restaurant is asked to deliver itself.
    order.insert("ownDeliveryAsk", order.value("type").toString() == u"DELIVERY" && m_nextOrder % 4 == 0);
    // These three belong together: the order, its restaurant and its place in the sequence. An
    // order missing from m_orderIds would be absent from the lists, and one missing from
    // m_restaurantOf would belong to nobody.
    m_orders.insert(id, order);
    m_restaurantOf.insert(id, restaurantId);
    m_orderIds.append(id);
    return order;
}

// Changes the order it is given and leaves the check of its state to the callers, which let only
// ACCEPTED orders through.
void StandinOrders::ready(QJsonObject& order)
{
    const QString type = order.value("type").toString();
    // A platform driver is assigned unless the restaurant delivers by itself or has not yet
    // answered whether it will; in those cases the driver entry stays as it was.
    const bool ownDriver = order.value("driver").toObject().value("kind").toString() == u"OWN";
    order.insert("status", "READY");
    if (type == u"DELIVERY" && !ownDriver && !order.value("ownDeliveryAsk").toBool())
        order.insert("driver", driver("ASSIGNED", kDrivers.at(QRandomGenerator::global()->bounded(kDrivers.size()))));
    if (type == u"PICKUP")
        order.insert("pickupMethod", "CODE");
}

// The order of the tests matters: the lookup with [] in the last one would create an empty order
// for an unknown id if contains had not ruled that out.
bool StandinOrders::markReady(const QString& restaurantId, const QString& orderId)
{
    if (!m_orders.contains(orderId) || m_restaurantOf.value(orderId) != restaurantId ||
        m_orders[orderId].value("status").toString() != u"ACCEPTED")
        return false;
    ready(m_orders[orderId]);
    return true;
}

// Fills in the given object only. When that is a copy, as newOrder returns, the caller has to
// store it afterwards; orderAction passes the stored order itself.
void StandinOrders::accept(QJsonObject& order, int minutes, const QDateTime& now)
{
    const QString id = order.value("id").toString();
    // The upper bound is exclusive, so the code runs from 1000 to 9999 and has four digits without
    // padding.
    const QString code = QString::number(QRandomGenerator::global()->bounded(1000, 10000));
    order.insert("status", "ACCEPTED");
    order.insert("prepMinutes", minutes);
    order.insert("estimatedReadyAt", iso(now.addSecs(minutes * 60)));
    order.insert("handoverCode", code);
    // The same code in the form a scanner reads, for example VLM-HO:ord_live_7:4821.
    order.insert("handoverQr", "VLM-HO:" + id + ":" + code);
    // While the own-delivery question is open no search starts; the answer to it, or a dispatch,
    // starts one later.
    if (order.value("type").toString() == u"DELIVERY" && !order.value("ownDeliveryAsk").toBool())
        order.insert("driver", driver("SEARCHING"));
}

// The one way in for orders that arrive while the program runs. No value means the menu could not
// fill the order or the gate refused it; in both cases nothing is stored and no order number is
// used up.
std::optional<QJsonObject> StandinOrders::arrive(const QString& restaurantId, const QJsonObject& candidate,
                                                 const QDateTime& now)
{
    const std::optional<QJsonObject> made = fromMenu(restaurantId, candidate);
    if (!made)
        return std::nullopt;
    // The gate sees the order as filled from the menu, before newOrder gives it its live id,
    // number and answer deadline.
    const Admission admission = m_gate ? m_gate(restaurantId, *made, now) : Admission{};
    if (!admission.taken)
        return std::nullopt;
    QJsonObject order = newOrder(restaurantId, *made, now);
    // Tests whether the gate gave a time at all; without one the order stays PLACED and waits for
    // an answer.
    if (admission.autoAcceptMinutes) {
        accept(order, *admission.autoAcceptMinutes, now);
        order.insert("autoAccepted", true);
        // newOrder stored the order as PLACED, so the accepted copy has to replace it. Doing this
        // before the signal lets a receiver that looks the order up find it accepted.
        m_orders.insert(order.value("id").toString(), order);
        emit orderAccepted(restaurantId, order);
    }
    return order;
}

// Called by the timer, and its result speaks for Dar El Bahdja alone; whether the approved
// restaurants took their orders is not reported.
bool StandinOrders::placeOrder()
{
    // Keeps the deadlines working even when no client is asking for anything.
    expireUnanswered();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QJsonArray poll = test::demoOrderPoll(now, 4, m_seed++);
    // Of the four generated orders the first is used. The seed advances with each call, so
    // successive arrivals come from different draws.
    const std::optional<QJsonObject> order = arrive(kDarElBahdja, poll.at(0).toObject(), now);
    if (order) {
        QTextStream(stdout) << "standin: new order #" << order->value("number").toInteger() << " ("
                            << order->value("id").toString() << ") for Dar El Bahdja"
                            << (order->value("autoAccepted").toBool() ? ", accepted by its rules" : "") << Qt::endl;
    } else {
        QTextStream(stdout) << "standin: Dar El Bahdja takes no orders now" << Qt::endl;
    }
    for (const QString& restaurantId : std::as_const(m_approved))
        arrive(restaurantId, test::demoOrderPoll(now, 1, m_seed++).at(0).toObject(), now);
    return order.has_value();
}

// Takes an ordinary generated order and turns it into one placed from a table's QR code; the menu
// fills it later, in the callers.
QJsonObject StandinOrders::tableCandidate(const QString& tableLabel, const QDateTime& now)
{
    QJsonObject candidate = test::demoOrderPoll(now, 1, m_seed++).at(0).toObject();
    candidate.insert("type", "TABLE");
    candidate.insert("tableLabel", tableLabel);
    candidate.insert("source", "QR");
    // A guest at a table has no delivery, no courier and no fee, and pays at the counter.
    for (const char* key : {"delivery", "driver", "customer", "pickupMethod", "ownDeliveryAsk"})
        candidate.remove(QLatin1String(key));
    // Set to zero, because the generated order may have been a delivery with amounts of its own.
    candidate.insert("deliveryFeeMinor", 0);
    candidate.insert("depositCreditMinor", 0);
    candidate.insert("paymentMethod", "CASH");
    return candidate;
}

// Goes through arrive like other new orders, so the gate may refuse it and accept rules apply to
// it.
std::optional<QJsonObject> StandinOrders::placeTableOrder(const QString& restaurantId, const QString& tableLabel)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return arrive(restaurantId, tableCandidate(tableLabel, now), now);
}

// Puts a table order in the past. It skips the gate and sends no signal, so nothing reacts to it
// as if it had just come in.
std::optional<QJsonObject> StandinOrders::seedTableOrder(const QString& restaurantId, const QString& tableLabel,
                                                         const QDateTime& placedAt)
{
    const std::optional<QJsonObject> made = fromMenu(restaurantId, tableCandidate(tableLabel, placedAt));
    if (!made)
        return std::nullopt;
    QJsonObject order = newOrder(restaurantId, *made, placedAt);
    // Accepted one minute after it was placed: an order of 12:00 is accepted at 12:01 and, with 15
    // minutes of preparation, expected at 12:16. That is within the four minutes allowed, so it is
    // never overdue.
    accept(order, 15, placedAt.addSecs(60));
    m_orders.insert(order.value("id").toString(), order);
    return order;
}

// Stores generated orders under the ids and, unless liveOnly is set, the numbers the generator
// gave them. The count is an upper limit: orders the menu cannot fill are skipped, and so are
// finished ones when liveOnly is set.
void StandinOrders::addGenerated(const QString& restaurantId, const QList<QJsonObject>& menu, int count, quint32 seed,
                                 bool liveOnly)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The generator leaves about two orders in three live: asked for twice as many, it has enough.
    int added = 0;
    for (const QJsonValue& value : test::demoOrderPoll(now, liveOnly ? 2 * count : count, seed)) {
        if (added == count)
            break;
        std::optional<QJsonObject> order = fromMenu(value.toObject(), menu);
        if (!order || (liveOnly && !isLive(order->value("status").toString())))
            continue;
        // Live orders added on request continue the running numbers, so they line up with those
        // that arrive later.
        if (liveOnly)
            order->insert("number", m_nextNumber++);
        const QString id = order->value("id").toString();
        m_orders.insert(id, *order);
        m_restaurantOf.insert(id, restaurantId);
        m_orderIds.append(id);
        ++added;
    }
}

// Tops the demo restaurant up to the wanted number and never removes an order. With 5 live and 12
// wanted it adds 7, for which the generator is asked for 14.
void StandinOrders::fillLiveOrders(int count)
{
    int live = 0;
    // The condition counts as 1 or 0, so this adds up the live orders of the demo restaurant.
    for (const QString& id : std::as_const(m_orderIds))
        live += m_restaurantOf.value(id) == kDarElBahdja && isLive(m_orders.value(id).value("status").toString());
    if (count > live)
        addGenerated(kDarElBahdja, StandinBasket::orderableOf(m_menuOf ? m_menuOf(kDarElBahdja) : QList<QJsonObject>{}),
                     count - live, 4242, true);
}

// Builds the starting state: two restaurants with their staff, current orders in each, two weeks
// of history and one missed order with its fine. The seeds are fixed while the times are relative
// to now, so each run starts from the same draws, freshly dated.
void StandinOrders::seed()
{
    // The owner has a role in both restaurants and the other users in this one alone, so switching
    // restaurants and being refused one can both be tried.
    Restaurant bahdja{kDarElBahdja,
                      {{"id", kDarElBahdja},
                       {"kind", "RESTAURANT"},
                       {"status", "ACTIVE"},
                       {"displayName", QString::fromUtf8("دار البهجة")},
                       {"displayNameI18n", QJsonObject{{"fr", "Dar El Bahdja"}, {"en", "Dar El Bahdja"}}},
                       {"city", "Alger"}},
                      {{kOwner, "OWNER"},
                       {kManager, "MANAGER"},
                       {QStringLiteral("u-cashier"), "CASHIER"},
                       {QStringLiteral("u-waiter"), "WAITER"},
                       {QStringLiteral("u-kitchen"), "KITCHEN"}}};
    Restaurant oran{kSecond,
                    {{"id", kSecond},
                     {"kind", "RESTAURANT"},
                     {"status", "ACTIVE"},
                     {"displayName", QString::fromUtf8("نكهات وهران")},
                     {"displayNameI18n", QJsonObject{{"fr", "Saveurs d'Oran"}, {"en", "Flavours of Oran"}}},
                     {"city", "Oran"}},
                    {{kOwner, "OWNER"}}};
    m_restaurants = {bahdja, oran};

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Every order below is made from what the menus offer now, read once.
    const QList<QJsonObject> bahdjaMenu =
        StandinBasket::orderableOf(m_menuOf ? m_menuOf(kDarElBahdja) : QList<QJsonObject>{});
    const QList<QJsonObject> oranMenu = StandinBasket::orderableOf(m_menuOf ? m_menuOf(kSecond) : QList<QJsonObject>{});
    // A few live orders in each restaurant, as the platform's generator leaves them.
    addGenerated(kDarElBahdja, bahdjaMenu, 5, 2026, false);
    addGenerated(kSecond, oranMenu, 3, 2027, false);
    // Two weeks of finished orders for the history, a few pages of them.
    QJsonArray past;
    // Oldest day first, so that reading m_orderIds backwards shows these orders newest first.
    // Fourteen days of up to 7 orders make at most 98, each day with its own seed.
    for (int day = 14; day >= 1; --day) {
        for (const QJsonValue& value : test::demoOrderPoll(now.addDays(-day), 7, 3000 + day))
            past.append(value);
    }
    for (const QJsonValue& value : past) {
        std::optional<QJsonObject> made = fromMenu(value.toObject(), bahdjaMenu);
        if (!made)
            continue;
        QJsonObject& order = *made;
        // Replaces the generator's number, which belongs to its own day's draw. The list grows by
        // one with each stored order, so the numbers are consecutive: with 8 orders stored before,
        // the first one here is 3009.
        order.insert("number", 3001 + int(m_orderIds.size()));
        // The generator leaves some orders live, which would put days-old orders in the live list.
        // They are closed 40 minutes after they were placed; finished ones keep the end they had.
        if (isLive(order.value("status").toString())) {
            order.insert("status", "COMPLETED");
            order.insert("completedAt", iso(timeOf(order, "placedAt").addSecs(40 * 60)));
        }
        const QString id = order.value("id").toString();
        m_orders.insert(id, order);
        m_restaurantOf.insert(id, kDarElBahdja);
        m_orderIds.append(id);
    }
    // One order of yesterday was left unanswered.
    const std::optional<QJsonObject> unanswered =
        fromMenu(test::demoOrderPoll(now.addDays(-1).addSecs(-3600), 1, 2029).at(0).toObject(), bahdjaMenu);
    if (!unanswered)
        return;
    // newOrder dates the order 25 hours back and stores it as PLACED. It is cancelled by hand here
    // because expireUnanswered would do it at the first request and date the fine today instead of
    // at the missed deadline.
    QJsonObject missed = newOrder(kDarElBahdja, *unanswered, now.addDays(-1).addSecs(-3600));
    missed.insert("status", "CANCELLED");
    m_orders.insert(missed.value("id").toString(), missed);
    m_fines[kDarElBahdja].append(QJsonObject{{"id", m_nextFine++},
                                             {"orderNumber", missed.value("number")},
                                             {"kind", "NO_RESPONSE"},
                                             {"amountMinor", kUnansweredFineMinor},
                                             {"createdAt", missed.value("respondBy")},
                                             {"waived", false}});
}

// Covers the orders of all restaurants, whichever one the request is about. It runs before the
// state of an order is read or judged, so no answer shows an order as open past its deadline.
void StandinOrders::expireUnanswered()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto it = m_orders.begin(); it != m_orders.end(); ++it) {
        QJsonObject& order = it.value();
        // An order whose deadline is exactly now is already too late. Once cancelled it no longer
        // passes this test, so it is fined once.
        if (order.value("status").toString() != u"PLACED" || timeOf(order, "respondBy") > now)
            continue;
        order.insert("status", "CANCELLED");
        order.insert("completedAt", iso(now));
        m_fines[m_restaurantOf.value(it.key())].append(QJsonObject{{"id", m_nextFine++},
                                                                   {"orderNumber", order.value("number")},
                                                                   {"kind", "NO_RESPONSE"},
                                                                   {"amountMinor", kUnansweredFineMinor},
                                                                   {"createdAt", iso(now)},
                                                                   {"waived", false}});
    }
}

// Reads the menu afresh at each call, so a change made in the program shows in the next order.
// Without a menu source it works with an empty list.
std::optional<QJsonObject> StandinOrders::fromMenu(const QString& restaurantId, const QJsonObject& generated)
{
    return fromMenu(generated, StandinBasket::orderableOf(m_menuOf ? m_menuOf(restaurantId) : QList<QJsonObject>{}));
}

std::optional<QJsonObject> StandinOrders::fromMenu(const QJsonObject& generated, const QList<QJsonObject>& choices)
{
    // The basket counter advances even when no order comes out, so no two attempts are given the
    // same number.
    return StandinBasket::fillFrom(generated, choices, m_nextBasket++);
}

// May be called once the platform and menu are ready to answer: seeding asks for both demo menus
// straight away. The handlers capture this object, which has to outlive their use.
void StandinOrders::install(test::FakePlatform& platform, UserOf userOf, MenuOf menuOf)
{
    m_userOf = std::move(userOf);
    m_menuOf = std::move(menuOf);
    // Needs the menu source set just above; without it the orders would be drawn from empty menus.
    seed();

    // The public menu, as customers see it: what is switched on, without a session.
    platform.on("GET", "/organizations/{org}/menu", [this](const RecordedRequest& r) {
        const QString org = r.params.value("org");
        if (restaurant(org).isEmpty())
            return FakeResponse::error(404, "NOT_FOUND", "No such restaurant");
        QJsonArray items;
        for (const QJsonObject& item : m_menuOf(org)) {
            // An item without the "active" field counts as switched on.
            if (item.value("active").toBool(true))
                items.append(item);
        }
        return FakeResponse::json(QJsonObject{{"restaurantId", org}, {"currency", "DZD"}, {"items", items}});
    });
    // The per-restaurant reads share their checks.
    const auto read = [this](const RecordedRequest& r, const std::function<FakeResponse(const QString&)>& answer) {
        // The checks run from the user to the restaurant, and the overdue orders are cleared
        // before the answer is built, so a list does not contain an order that has just expired.
        const QString user = m_userOf(r.header("authorization"));
        if (user.isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const QString org = r.params.value("org");
        if (!mayUse(user, org))
            return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
        expireUnanswered();
        return answer(org);
    };
    // The shared helper is captured by copy, since it is local to install and the handler lives
    // on. The request can be captured by reference further in, because the helper calls the answer
    // before it returns.
    platform.on("GET", "/organizations/{org}/orders", [this, read](const RecordedRequest& r) {
        return read(r, [this, &r](const QString& org) {
            // Values outside the range move to its nearest end: 500 becomes 100 and 0 becomes 1.
            const int limit = std::clamp(r.query.queryItemValue("limit").toInt(), 1, 100);
            QJsonArray live;
            // Read from the back, so the most recently stored orders come first and are the ones
            // kept when the limit cuts the list.
            for (auto it = m_orderIds.crbegin(); it != m_orderIds.crend() && live.size() < limit; ++it) {
                const QJsonObject order = m_orders.value(*it);
                if (m_restaurantOf.value(*it) == org && isLive(order.value("status").toString()))
                    live.append(order);
            }
            return FakeResponse::json(live);
        });
    });
    platform.on("GET", "/organizations/{org}/fines", [this, read](const RecordedRequest& r) {
        return read(r, [this](const QString& org) {
            return FakeResponse::json(QJsonObject{{"fines", m_fines.value(org)}});
        });
    });
    platform.on("GET", "/organizations/{org}/orders-history", [this, read](const RecordedRequest& r) {
        return read(r, [this, &r](const QString& org) { return history(org, r); });
    });
    for (const QString& action :
         {QStringLiteral("accept"), QStringLiteral("reject"), QStringLiteral("ready"), QStringLiteral("complete"),
          QStringLiteral("dispatch"), QStringLiteral("extend-prep"), QStringLiteral("adjust"),
          QStringLiteral("own-delivery-answer"), QStringLiteral("own-out"), QStringLiteral("own-delivered"),
          QStringLiteral("customer-complaint")}) {
        // One route per action, all ending in orderAction. The name is captured by value because
        // the list it comes from is gone after the loop.
        platform.on("POST", "/orders/{order}/" + action,
                    [this, action](const RecordedRequest& r) { return orderAction(action, r); });
    }
    // Started last, when the restaurants are seeded and the menu source is set, since each tick
    // needs both.
    m_arrivals.start();
}

QHash<QString, QString> StandinOrders::roles(const QString& restaurantId) const
{
    for (const Restaurant& restaurant : m_restaurants) {
        if (restaurant.id == restaurantId)
            return restaurant.roles;
    }
    return {};
}

// An empty role takes the user out of the restaurant, after which mayUse refuses them there. An
// unknown restaurant is passed over silently.
void StandinOrders::setRole(const QString& restaurantId, const QString& userId, const QString& role)
{
    for (Restaurant& restaurant : m_restaurants) {
        if (restaurant.id != restaurantId)
            continue;
        if (role.isEmpty())
            restaurant.roles.remove(userId);
        else
            restaurant.roles.insert(userId, role);
    }
}

QJsonArray StandinOrders::restaurantsOf(const QString& userId) const
{
    QJsonArray mine;
    for (const Restaurant& restaurant : m_restaurants) {
        if (!restaurant.roles.contains(userId))
            continue;
        // A copy, so the caller's own role goes into the answer and not into the restaurant shared
        // by its staff.
        QJsonObject entry = restaurant.json;
        entry.insert("myRoles", QJsonArray{restaurant.roles.value(userId)});
        mine.append(entry);
    }
    return mine;
}

// Does not look for an existing entry with this id; StandinOnboarding::approve calls it once per
// registration. The restaurant is listed before its first order arrives, so a receiver of
// orderAccepted can find it.
void StandinOrders::addRestaurant(const QString& id, const QJsonObject& json, const QString& ownerId)
{
    m_restaurants.append(Restaurant{id, json, {{ownerId, "OWNER"}}});
    // placeOrder goes through this list at each tick, which is how the restaurant keeps getting
    // orders.
    m_approved.append(id);
    // One order is there at once, when its shop can take it; more arrive with the demo restaurant's.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (const auto order = arrive(id, test::demoOrderPoll(now, 1, m_seed++).at(0).toObject(), now)) {
        QTextStream(stdout) << "standin: first order #" << order->value("number").toInteger() << " for "
                            << json.value("displayName").toString() << Qt::endl;
    }
}

// Filters the finished orders first and cuts the page afterwards, so "total" counts all matches
// and a client can tell how many pages there are.
FakeResponse StandinOrders::history(const QString& restaurantId, const RecordedRequest& r) const
{
    const QUrlQuery& q = r.query;
    // Several statuses are separated by commas, as in COMPLETED,REJECTED. None given means no
    // filter, and a live status matches nothing because live orders are left out below.
    const QStringList statuses = q.queryItemValue("status").split(',', Qt::SkipEmptyParts);
    const QDate from = QDate::fromString(q.queryItemValue("from"), Qt::ISODate);
    const QDate to = QDate::fromString(q.queryItemValue("to"), Qt::ISODate);
    // Distinguishes a date that is missing, which leaves that end open, from one that is present
    // but unreadable, which is an error.
    if ((q.hasQueryItem("from") && !from.isValid()) || (q.hasQueryItem("to") && !to.isValid()))
        return FakeResponse::error(400, "VALIDATION_ERROR", "Dates are written YYYY-MM-DD");
    const QString number = q.queryItemValue("number");
    // A missing limit means 30, while one that is no number converts to 0 and is raised to 1.
    const int limit = std::clamp(q.hasQueryItem("limit") ? q.queryItemValue("limit").toInt() : 30, 1, 100);
    const int offset = std::max(0, q.queryItemValue("offset").toInt());
    QJsonArray matching;
    for (auto it = m_orderIds.crbegin(); it != m_orderIds.crend(); ++it) {
        const QJsonObject order = m_orders.value(*it);
        const QString status = order.value("status").toString();
        // Both dates are inclusive, and the day is taken from the stored UTC time.
        const QDate day = timeOf(order, "placedAt").date();
        if (m_restaurantOf.value(*it) != restaurantId || isLive(status) ||
            (!statuses.isEmpty() && !statuses.contains(status)) || (from.isValid() && day < from) ||
            (to.isValid() && day > to) || (!number.isEmpty() && order.value("number").toVariant().toString() != number))
            continue;
        matching.append(order);
    }
    QJsonArray page;
    // With 70 matches, an offset of 30 and a limit of 30 give entries 30 to 59. An offset past the
    // end gives an empty page with the total still right.
    for (int i = offset; i < matching.size() && page.size() < limit; ++i)
        page.append(matching.at(i));
    return FakeResponse::json(QJsonObject{{"total", matching.size()}, {"orders", page}});
}

// Handles all changes to one order. The checks shared by the actions come first; then each branch
// tests the state, then the body, and only then changes the order, so a refused action leaves it
// as it was.
FakeResponse StandinOrders::orderAction(const QString& action, const RecordedRequest& r)
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    // Done before the state is read, so accepting after the deadline finds the order CANCELLED and
    // gets the 409.
    expireUnanswered();
    const QString id = r.params.value("order");
    // An order of a restaurant where the user has no role is answered like one that does not
    // exist.
    if (!m_orders.contains(id) || !mayUse(user, m_restaurantOf.value(id)))
        return FakeResponse::error(404, "ORDER_NOT_FOUND", "No such order");
    // A reference to the stored order, so the branches below need no step to save it. It is taken
    // after the contains check because [] would create a missing entry.
    QJsonObject& order = m_orders[id];
    // A copy of the state on arrival; the tests below mean this one even after a branch has set a
    // new status.
    const QString status = order.value("status").toString();
    const QString type = order.value("type").toString();
    const QJsonObject body = r.object();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QJsonObject currentDriver = order.value("driver").toObject();
    const bool ownDriver = currentDriver.value("kind").toString() == u"OWN";
    const auto ok = [] { return FakeResponse::json(QJsonObject{{"ok", true}}); };

    if (action == u"accept") {
        if (status != u"PLACED")
            return wrongState(order, action);
        // A missing value, or one that is not a whole number, becomes -1 and fails the range
        // check.
        const int minutes = body.value("prepMinutes").toInt(-1);
        if (minutes < 1 || minutes > 120)
            return FakeResponse::error(400, "VALIDATION_ERROR", "prepMinutes must be between 1 and 120");
        accept(order, minutes, now);
        emit orderAccepted(m_restaurantOf.value(id), order);
        return FakeResponse::json(order);
    }
    if (action == u"reject") {
        // An order can still be rejected after it was accepted, but no longer once it is ready.
        if (status != u"PLACED" && status != u"ACCEPTED")
            return wrongState(order, action);
        const QString reason = body.value("reasonCode").toString();
        if (reason.isEmpty())
            return FakeResponse::error(400, "VALIDATION_ERROR", "reasonCode is required");
        order.insert("status", "REJECTED");
        order.insert("rejectReasonCode", reason);
        order.insert("rejectReason", reason);
        if (body.contains("note"))
            order.insert("rejectNote", body.value("note").toString());
        order.insert("completedAt", iso(now));
        emit orderCancelled(m_restaurantOf.value(id), id);
        return FakeResponse::json(order);
    }
    if (action == u"ready") {
        if (status != u"ACCEPTED")
            return wrongState(order, action);
        ready(order);
        return FakeResponse::json(order);
    }
    if (action == u"complete") {
        // The hand-over: to the customer at the counter, or to the platform's driver.
        if (status != u"READY" && status != u"PICKED_UP")
            return wrongState(order, action);
        // A platform driver collects the order at this moment, so it gets both times at once. An
        // order the restaurant delivers itself has to go through own-out and own-delivered, and is
        // refused here while it is READY.
        if (type == u"DELIVERY" && status == u"READY") {
            if (ownDriver)
                return wrongState(order, action);
            order.insert("pickedUpAt", iso(now));
        }
        order.insert("status", "COMPLETED");
        order.insert("completedAt", iso(now));
        return ok();
    }
    if (action == u"dispatch") {
        // Calls for a platform driver. It also serves an order that has one already, whose entry
        // is replaced by a new search, but not one the restaurant delivers itself.
        if (type != u"DELIVERY" || (status != u"ACCEPTED" && status != u"READY") || ownDriver)
            return wrongState(order, action);
        order.insert("driver", driver("SEARCHING"));
        // Closes an open own-delivery question, without which ready would hold back the driver.
        order.insert("ownDeliveryAsk", false);
        return FakeResponse::json(order);
    }
    if (action == u"extend-prep") {
        if (status != u"ACCEPTED")
            return wrongState(order, action);
        const int minutes = body.value("minutes").toInt(-1);
        if (minutes < 1 || minutes > 60)
            return FakeResponse::error(400, "VALIDATION_ERROR", "minutes must be between 1 and 60");
        // Extensions add up, and the limit of 60 is for each request. An order expected at 12:15
        // and extended by 10 and then by 5 is expected at 12:30 with 15 extra minutes, while
        // prepMinutes keeps the first promise.
        order.insert("extraPrepMinutes", order.value("extraPrepMinutes").toInt() + minutes);
        order.insert("estimatedReadyAt", iso(timeOf(order, "estimatedReadyAt").addSecs(minutes * 60)));
        return FakeResponse::json(order);
    }
    if (action == u"adjust") {
        if (status != u"PLACED" && status != u"ACCEPTED")
            return wrongState(order, action);
        // Only the first removal is read. An empty or missing list gives an empty object here and
        // is refused on the next line.
        const QJsonObject removal = body.value("removals").toArray().at(0).toObject();
        if (removal.isEmpty() || body.value("reasonCode").toString().isEmpty())
            return FakeResponse::error(400, "VALIDATION_ERROR", "One removal and a reasonCode are required");
        QJsonArray lines = order.value("lines").toArray();
        for (int i = 0; i < lines.size(); ++i) {
            QJsonObject line = lines.at(i).toObject();
            if (line.value("lineId").toInteger() != removal.value("lineId").toInteger())
                continue;
            const int quantity = line.value("quantity").toInt();
            // Without a quantity the whole line goes.
            const int removed = removal.contains("quantity") ? removal.value("quantity").toInt() : quantity;
            if (removed < 1 || removed > quantity)
                return FakeResponse::error(400, "VALIDATION_ERROR", "Cannot remove more than the line holds");
            // An order must keep at least one line; emptying it is the job of reject, which also
            // asks for a reason and ends the order.
            if (lines.size() == 1 && removed == quantity)
                return FakeResponse::error(409, "LAST_LINE", "Reject the order instead of removing its last line");
            // Taking 1 of 3 at 45000 removes 45000: the line falls to 2 pieces and its total, the
            // subtotal and the order's total each drop by that amount.
            const qint64 removedMinor = removed * line.value("unitPriceMinor").toInteger();
            if (removed == quantity) {
                // Removing inside the loop is fine because this pass returns before the index is
                // used again.
                lines.removeAt(i);
            } else {
                line.insert("quantity", quantity - removed);
                line.insert("totalMinor", line.value("totalMinor").toInteger() - removedMinor);
                // JSON values are copies, so the changed line goes back into the list here, and
                // the list into the order just below.
                lines.replace(i, line);
            }
            order.insert("lines", lines);
            order.insert("removedMinor", order.value("removedMinor").toInteger() + removedMinor);
            order.insert("subtotalMinor", order.value("subtotalMinor").toInteger() - removedMinor);
            order.insert("totalMinor", order.value("totalMinor").toInteger() - removedMinor);
            // The amount still to be paid falls with the total, except for an order paid from the
            // wallet, where it is left as it is.
            if (order.value("paymentMethod").toString() != u"WALLET")
                order.insert("payableMinor", order.value("payableMinor").toInteger() - removedMinor);
            return FakeResponse::json(QJsonObject{{"ok", true}, {"order", order}});
        }
        return FakeResponse::error(404, "LINE_NOT_FOUND", "No such line in the order");
    }
    if (action == u"own-delivery-answer") {
        // The question can be answered once, while it is open and before the order has left; the
        // answer closes it.
        if (!order.value("ownDeliveryAsk").toBool() || !isLive(status) || status == u"PICKED_UP")
            return wrongState(order, action);
        const QString answer = body.value("answer").toString();
        if (answer != u"YES" && answer != u"NO")
            return FakeResponse::error(400, "VALIDATION_ERROR", "answer is YES or NO");
        order.insert("ownDeliveryAsk", false);
        // The restaurant's own courier is entered without a name and so without a phone. A no
        // starts the search that accept had held back.
        order.insert("driver", answer == u"YES" ? driver("ASSIGNED", {}, QStringLiteral("OWN")) : driver("SEARCHING"));
        return ok();
    }
    if (action == u"own-out") {
        // The courier may leave straight from ACCEPTED, without the order being marked ready
        // first.
        if (!ownDriver || (status != u"ACCEPTED" && status != u"READY"))
            return wrongState(order, action);
        order.insert("status", "PICKED_UP");
        order.insert("pickedUpAt", iso(now));
        return ok();
    }
    if (action == u"own-delivered") {
        if (!ownDriver || status != u"PICKED_UP")
            return wrongState(order, action);
        order.insert("status", "COMPLETED");
        order.insert("completedAt", iso(now));
        return ok();
    }
    // customer-complaint: about a completed order, within 48 hours of its completion.
    if (status != u"COMPLETED")
        return wrongState(order, action);
    // The limit is 172800 seconds, and a complaint made exactly 48 hours after completion is
    // already refused.
    if (timeOf(order, "completedAt").secsTo(now) >= 48 * 3600)
        return FakeResponse::error(409, "COMPLAINT_WINDOW_CLOSED", "Complaints close 48 hours after completion");
    if (body.value("by").toString() != u"RESTAURANT" || body.value("reason").toString().isEmpty())
        return FakeResponse::error(400, "VALIDATION_ERROR", "by RESTAURANT and a reason are required");
    // An order without an entry reads as false, so the first complaint goes through and a second
    // one is refused.
    if (m_complained.value(id))
        return FakeResponse::error(409, "COMPLAINT_EXISTS", "A complaint about this order is already filed");
    m_complained.insert(id, true);
    return ok();
}

} // namespace velmora::standin
