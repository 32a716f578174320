/*
 * Decides whether a restaurant receives orders right now, answers and changes its shop settings,
 * and sums up its day. Each restaurant has a Shop record, made with defaults by shopOf on first
 * use. stateJson is the centre: it first settles what time has changed (missed orders, ended pause
 * or rush), then works out what blocks the shop. Reads, changes and the order gate, admit, all go
 * through it, so they agree. install has to run before the rest, since it sets the m_orders and
 * m_userOf they use.
 */
#include "tools/standin/standin_shop.h"

#include "tools/standin/standin_calendar.h"

#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

const QStringList kPauseReasons{"BREAK", "NO_STOCK", "TECHNICAL", "OTHER"};

// UTC with milliseconds, the same text form that missedSince and todayJson parse from the orders.
QString iso(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

bool isRefused(const QString& status)
{
    return status == u"REJECTED" || status == u"CANCELLED";
}

// The period of `windows` that covers `local` (an Algiers wall-clock time), as {"from", "to"};
// an empty object when none does. Windows may run past midnight.
QJsonObject openPeriod(const QJsonArray& windows, const QDateTime& local)
{
    // Times are compared as text, which works because HH:mm is zero-padded: "09:30" sorts before
    // "10:00".
    const QString time = local.time().toString("HH:mm");
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the others,
    // matching the weekdays of the windows.
    const int weekday = local.date().dayOfWeek() % 7; // 0 = Sunday
    const int yesterday = (weekday + 6) % 7;
    for (const QJsonValue& value : windows) {
        const QJsonObject window = value.toObject();
        const QJsonObject daily = window.value("daily").toObject();
        const QString from = daily.value("from").toString("00:00");
        const QString to = daily.value("to").toString("23:59");
        const QJsonArray days = window.value("weekdays").toArray();
        const auto has = [&days](int day) { return days.contains(day); };
        // `from` is included and `to` is not. A window of 18:00 to 02:00 on Friday (5) takes the
        // other branch: on Saturday at 01:00 the day is 6, yesterday is 5 and 01:00 < 02:00, so it
        // still covers. The first window that matches is returned, and its `to` becomes openUntil.
        if (from <= to) {
            if (has(weekday) && time >= from && time < to)
                return daily;
        } else if ((has(weekday) && time >= from) || (has(yesterday) && time < to)) {
            return daily;
        }
    }
    return {};
}

// A whole JSON number, or none for anything else (a text, a fraction, null).
std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    // The bound of 1e15 keeps the cast within qint64 and within the whole numbers a double holds
    // exactly.
    if (!value.isDouble() || std::trunc(value.toDouble()) != value.toDouble() || std::abs(value.toDouble()) > 1e15)
        return std::nullopt;
    return qint64(value.toDouble());
}

// A whole number from `low` to `high`; null or absent counts as valid when `optional`.
bool inRange(const QJsonValue& value, qint64 low, qint64 high, bool optional = false)
{
    // Absent and null are let through together, so a caller that passes `optional` has to cope
    // with both afterwards.
    if (optional && (value.isNull() || value.isUndefined()))
        return true;
    const std::optional<qint64> number = wholeNumber(value);
    return number && *number >= low && *number <= high;
}

bool isTimeOfDay(const QJsonValue& value)
{
    // Insists on two digits for the hour because openPeriod compares these texts; "9:30" and
    // "24:00" are refused.
    static const QRegularExpression time(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return value.isString() && time.match(value.toString()).hasMatch();
}

// The reason a list of opening-hours windows is refused, or the empty text.
QString badWindows(const QJsonValue& windows)
{
    if (!windows.isArray())
        return QStringLiteral("openingHours must be a list");
    for (const QJsonValue& value : windows.toArray()) {
        const QJsonObject daily = value.toObject().value("daily").toObject();
        if (!value.isObject() || !isTimeOfDay(daily.value("from")) || !isTimeOfDay(daily.value("to")))
            return QStringLiteral("each window needs daily from and to as HH:MM");
        const QJsonValue weekdays = value.toObject().value("weekdays");
        if (!weekdays.isArray())
            return QStringLiteral("each window needs a list of weekdays");
        // An empty list of weekdays passes, and so does an empty list of windows; opensSomeDay
        // gives both their meaning.
        for (const QJsonValue& day : weekdays.toArray()) {
            if (!inRange(day, 0, 6))
                return QStringLiteral("weekdays are 0 (Sunday) to 6 (Saturday)");
        }
    }
    return {};
}

const QStringList kOrderTypes{"PICKUP", "TABLE", "DELIVERY"};
constexpr qint64 kMaxAmountMinor = 100000000;

// Tells real opening hours from windows that name no weekday. stateJson takes false as open at all
// times, not as closed.
bool opensSomeDay(const QJsonArray& windows)
{
    for (const QJsonValue& value : windows) {
        if (!value.toObject().value("weekdays").toArray().isEmpty())
            return true;
    }
    return false;
}

} // namespace

void StandinShop::openAtAllHours()
{
    // Kept as a flag as well, because shopOf makes further shops later and must leave their hours
    // empty too. Pauses, closures and the accepting switch still apply.
    m_allHours = true;
    // The shops the start already made keep no opening hours either.
    for (Shop& shop : m_shops)
        shop.openingHours = QJsonArray{};
}

// Finds the restaurant's record or makes it on first use, and returns a reference into m_shops, so
// changes made through it last. It asks m_orders whether the restaurant is new.
StandinShop::Shop& StandinShop::shopOf(const QString& restaurantId)
{
    auto it = m_shops.find(restaurantId);
    if (it != m_shops.end())
        return it.value();
    Shop shop;
    // A restaurant approved during the run has set no hours yet: open at all times.
    if (!m_orders->isNew(restaurantId) && !m_allHours)
        shop.openingHours = QJsonArray{
            QJsonObject{{"daily", QJsonObject{{"from", "10:00"}, {"to", "23:30"}}},
                        {"weekdays", QJsonArray{0, 1, 2, 3, 4, 6}}},
            QJsonObject{{"daily", QJsonObject{{"from", "14:00"}, {"to", "23:30"}}}, {"weekdays", QJsonArray{5}}}};
    // Ids of the stand-in's category catalogue.
    shop.categories = QJsonArray{"traditional", "grill", "oriental-pastry"};
    // Automatic acceptance starts switched off; the null limits mean no limit to admit.
    shop.autoAccept = QJsonObject{{"enabled", false},
                                  {"maxOrderMinor", QJsonValue()},
                                  {"maxActiveOrders", QJsonValue()},
                                  {"prepMinutes", 20},
                                  {"types", QJsonArray{"PICKUP"}}};
    // Something to see on the hours and auto-accept pages: the first demo restaurant's stocktake
    // next month, and the second one's rules written down but left off.
    if (restaurantId == u"org_dar_el_bahdja") {
        const QDate start = algiersDay(QDateTime::currentDateTimeUtc()).addDays(30);
        shop.closures = QJsonArray{QJsonObject{{"from", start.toString(Qt::ISODate)},
                                               {"to", start.addDays(1).toString(Qt::ISODate)},
                                               {"reason", "Inventaire annuel"}}};
    } else if (restaurantId == u"org_saveurs_oran") {
        shop.autoAccept = QJsonObject{{"enabled", false},
                                      {"maxOrderMinor", 300000},
                                      {"maxActiveOrders", 5},
                                      {"prepMinutes", 25},
                                      {"types", QJsonArray{"PICKUP", "TABLE"}}};
    }
    return m_shops.insert(restaurantId, shop).value();
}

// Counts the orders nobody answered in time, for the automatic stop in stateJson. An invalid
// `since` sets no lower bound, which leaves just the one-hour limit: at 12:00, an order placed at
// 10:59 is ignored and one placed at 11:00 is looked at.
int StandinShop::missedSince(const QString& restaurantId, const QDateTime& since, const QDateTime& now) const
{
    int missed = 0;
    for (const QJsonObject& order : m_orders->orders(restaurantId)) {
        const QString status = order.value("status").toString();
        const QDateTime placedAt = QDateTime::fromString(order.value("placedAt").toString(), Qt::ISODateWithMs);
        const QDateTime respondBy = QDateTime::fromString(order.value("respondBy").toString(), Qt::ISODateWithMs);
        // Only the last hour's orders placed after the last reopening.
        if ((since.isValid() && placedAt <= since) || placedAt < now.addSecs(-3600))
            continue;
        // Still waiting past its window, or cancelled by it: never accepted.
        const bool unanswered = status == u"PLACED" || (status == u"CANCELLED" && !order.contains("prepMinutes"));
        // A waiting order is not a miss until its respondBy has come; without a valid respondBy it
        // is not counted.
        if (unanswered && respondBy.isValid() && respondBy <= now)
            ++missed;
    }
    return missed;
}

// Not a plain read: it changes the shop when misses or elapsed times call for it. Callers that
// test pauseUntil or rushUntil should call it first, as admit does.
QJsonObject StandinShop::stateJson(const QString& restaurantId, const QDateTime& now)
{
    Shop& shop = shopOf(restaurantId);
    // Acts while the shop is still accepting, so the stop and its log line happen once and not on
    // each read. autoPaused records that the switch was not turned off by hand.
    if (shop.accepting && missedSince(restaurantId, shop.missesSince, now) >= missedOrdersToStop) {
        shop.accepting = false;
        shop.autoPaused = true;
        QTextStream(stdout) << "standin: shop " << restaurantId << ": receiving stopped after missed orders"
                            << Qt::endl;
    }
    // A pause has no timer to end it; it ends at the first read at or after its time. From here
    // on, a valid pauseUntil means a pause that is still running.
    if (shop.pauseUntil.isValid() && shop.pauseUntil <= now) {
        shop.pauseUntil = {};
        shop.pauseReason.clear();
    }
    // Same rule for the busy mode: the extra minutes are cleared together with the time, so
    // neither is left without the other.
    if (shop.rushUntil.isValid() && shop.rushUntil <= now) {
        shop.rushUntil = {};
        shop.rushExtraMinutes = 0;
    }
    // Opening hours and closures are in Algiers time, so `now` is converted before the day and the
    // hour are taken from it.
    const QDateTime local = algiersWallClock(now);
    const QString today = local.date().toString(Qt::ISODate);
    QJsonValue holiday;
    for (const QJsonValue& closure : std::as_const(shop.closures)) {
        const QJsonObject c = closure.toObject();
        // ISO dates sort as text in calendar order. Both ends count as closed, so a closure with
        // equal `from` and `to` lasts one day; if several cover today, the last in the list is
        // reported.
        if (c.value("from").toString() <= today && today <= c.value("to").toString())
            holiday = c;
    }
    // No day opened at all means open at all times.
    const QJsonObject period = opensSomeDay(shop.openingHours) ? openPeriod(shop.openingHours, local)
                                                               : QJsonObject{{"from", "00:00"}, {"to", "23:59"}};
    // One reason is given even when several hold, in this order: switched off, paused, holiday,
    // closed. A paused shop outside its hours therefore says PAUSED. Null means orders are
    // received.
    QJsonValue blockedBy;
    if (!shop.accepting)
        blockedBy = "SWITCHED_OFF";
    else if (shop.pauseUntil.isValid())
        blockedBy = "PAUSED";
    else if (!holiday.isNull())
        blockedBy = "HOLIDAY";
    else if (period.isEmpty())
        blockedBy = "CLOSED";

    // `receiving` and openUntil both follow blockedBy, so a closing time is given only while
    // orders come in. The pictures are null when no m_pictureOf has been set.
    QJsonObject state{{"acceptingOrders", shop.accepting},
                      {"autoPaused", shop.autoPaused},
                      {"receiving", blockedBy.isNull()},
                      {"blockedBy", blockedBy},
                      {"holiday", holiday},
                      {"openingHours", shop.openingHours},
                      {"openUntil", blockedBy.isNull() ? QJsonValue(period.value("to")) : QJsonValue()},
                      {"closures", shop.closures},
                      {"prepMinutes", shop.prepMinutes},
                      {"deliveryMinutes", shop.deliveryMinutes},
                      {"minOrderMinor", shop.minOrderMinor},
                      {"categories", shop.categories},
                      {"autoAccept", shop.autoAccept},
                      {"image", m_pictureOf ? m_pictureOf(restaurantId, true) : QJsonValue()},
                      {"coverImage", m_pictureOf ? m_pictureOf(restaurantId, false) : QJsonValue()}};
    state.insert("pause", shop.pauseUntil.isValid()
                              ? QJsonValue(QJsonObject{{"until", iso(shop.pauseUntil)}, {"reason", shop.pauseReason}})
                              : QJsonValue());
    state.insert("rush", shop.rushUntil.isValid() ? QJsonValue(QJsonObject{{"extraMinutes", shop.rushExtraMinutes},
                                                                           {"until", iso(shop.rushUntil)}})
                                                  : QJsonValue());
    return state;
}

// The gate for a new order, with three outcomes: refused when the shop is not receiving, left to
// the restaurant with an empty Admission, or accepted at once with a preparation time.
StandinOrders::Admission StandinShop::admit(const QString& restaurantId, const QJsonObject& order, const QDateTime& now)
{
    // Comes before the rules are read because stateJson also ends an expired rush, which the
    // rushUntil test below relies on.
    if (!stateJson(restaurantId, now).value("receiving").toBool())
        return {false, std::nullopt};
    const Shop& shop = shopOf(restaurantId);
    const QJsonObject& rules = shop.autoAccept;
    // In busy mode the restaurant decides for itself.
    if (rules.value("enabled") != QJsonValue(true) || shop.rushUntil.isValid() ||
        !rules.value("types").toArray().contains(order.value("type")))
        return {};
    // The limit itself still passes: with 300000, an order of 300000 goes on and one of 300001
    // waits for the restaurant. A null limit skips the test.
    if (rules.value("maxOrderMinor").isDouble() &&
        order.value("totalMinor").toInteger() > rules.value("maxOrderMinor").toInteger())
        return {};
    // ACCEPTED and READY orders count as work in progress, PLACED ones do not. With a limit of 5,
    // a new order is accepted while 4 are in progress and waits when there are 5.
    if (rules.value("maxActiveOrders").isDouble()) {
        qint64 inProgress = 0;
        for (const QJsonObject& other : m_orders->orders(restaurantId)) {
            const QString status = other.value("status").toString();
            inProgress += status == u"ACCEPTED" || status == u"READY";
        }
        if (inProgress >= rules.value("maxActiveOrders").toInteger())
            return {};
    }
    return {true, rules.value("prepMinutes").toInt(20)};
}

// Works out the day's figures from the orders themselves at each call. Days are Algiers days, so
// an order placed shortly before midnight UTC may belong to the next day.
QJsonObject StandinShop::todayJson(const QString& restaurantId, const QDateTime& now) const
{
    const QDate today = algiersDay(now);
    qint64 sales = 0;
    qint64 yesterdaySales = 0;
    int count = 0;
    int prepTotal = 0;
    int prepCount = 0;
    for (const QJsonObject& order : m_orders->orders(restaurantId)) {
        const QString status = order.value("status").toString();
        const QDate day = algiersDay(QDateTime::fromString(order.value("placedAt").toString(), Qt::ISODateWithMs));
        if (day == today.addDays(-1) && !isRefused(status))
            yesterdaySales += order.value("totalMinor").toInteger();
        if (day != today)
            continue;
        // Counted before the status is looked at: ordersCount includes refused and waiting orders,
        // while sales and preparation times leave them out.
        ++count;
        if (isRefused(status) || status == u"PLACED")
            continue;
        sales += order.value("totalMinor").toInteger();
        if (order.value("prepMinutes").isDouble()) {
            // Time added after acceptance belongs to the preparation time. The average below is a
            // whole-number division: 20 and 25 minutes give 45 / 2 = 22.
            prepTotal += order.value("prepMinutes").toInt() + order.value("extraPrepMinutes").toInt();
            ++prepCount;
        }
    }
    QJsonObject figures{{"salesMinor", sales},
                        {"yesterdaySalesMinor", yesterdaySales},
                        {"ordersCount", count},
                        {"avgPrepMinutes", prepCount ? QJsonValue(prepTotal / prepCount) : QJsonValue()},
                        {"rating", count ? QJsonValue(4.6) : QJsonValue()},
                        {"ratingCount", count ? 7 : 0}};
    // Multiplying by 1000 and dividing by 10 after rounding keeps one decimal: 40000 after 30000
    // gives 333.3, rounded to 333, so 33.3. Without sales yesterday there is nothing to divide by
    // and the answer is null. Today's sales so far are set against the whole of yesterday.
    figures.insert("changePercent",
                   yesterdaySales > 0
                       ? QJsonValue(std::round(double(sales - yesterdaySales) * 1000.0 / double(yesterdaySales)) / 10.0)
                       : QJsonValue());
    return figures;
}

// The check the routes here run first: 401 for someone not signed in, then 403 for someone who may
// not use the restaurant in the path. None means go on.
std::optional<FakeResponse> StandinShop::refuse(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    if (!m_orders->mayUse(user, r.params.value("id")))
        return FakeResponse::error(403, "FORBIDDEN", "Not a member of this restaurant");
    return std::nullopt;
}

// Carries out one change, named by the last part of its route. Each branch checks its fields
// before it writes to the shop, so a refused body changes nothing. A name registered in install
// without a branch here would change nothing, yet be logged and answered as done.
FakeResponse StandinShop::operation(const QString& name, const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Shop& shop = shopOf(restaurantId);
    const QJsonObject body = r.object();
    const auto bad = [](const QString& message) { return FakeResponse::error(400, "VALIDATION_ERROR", message); };

    if (name == u"accepting") {
        if (!body.value("acceptingOrders").isBool())
            return bad("acceptingOrders must be a boolean");
        shop.accepting = body.value("acceptingOrders").toBool();
        // Reopening by hand ends the platform's automatic stop; earlier misses no longer count.
        if (shop.accepting) {
            shop.autoPaused = false;
            // Without this mark, the misses that stopped the shop would still be counted and the
            // next stateJson would stop it again at once.
            shop.missesSince = now;
        }
    } else if (name == u"pause") {
        if (!inRange(body.value("minutes"), 1, 24 * 60))
            return bad("minutes must be between 1 and 1440");
        const int minutes = body.value("minutes").toInt();
        if (!kPauseReasons.contains(body.value("reason").toString()))
            return bad("unknown pause reason");
        // Counted from now, so a second pause replaces the first and does not add to it. The
        // accepting switch is left alone, and the shop receives again by itself afterwards.
        shop.pauseUntil = now.addSecs(60LL * minutes);
        shop.pauseReason = body.value("reason").toString();
    } else if (name == u"resume") {
        shop.pauseUntil = {};
        shop.pauseReason.clear();
    } else if (name == u"rush") {
        if (!inRange(body.value("extraMinutes"), 0, 120) || !inRange(body.value("minutes"), 1, 24 * 60, true))
            return bad("extraMinutes must be 0 to 120 and minutes 1 to 1440");
        const int extra = body.value("extraMinutes").toInt();
        // Absent or null minutes passed the check above and become defaultRushMinutes here.
        const int minutes = body.value("minutes").toInt(defaultRushMinutes);
        shop.rushExtraMinutes = extra;
        // Zero extra minutes is the way to end the busy mode: the invalid time makes stateJson
        // report no rush and lets admit accept automatically again.
        shop.rushUntil = extra == 0 ? QDateTime() : now.addSecs(60LL * minutes);
    } else if (name == u"hours") {
        if (const QString fault = badWindows(body.value("openingHours")); !fault.isEmpty())
            return bad(fault);
        // Replaces the whole list, as closures does below; sending an empty list opens the shop at
        // all times.
        shop.openingHours = body.value("openingHours").toArray();
    } else if (name == u"closures") {
        if (!body.value("closures").isArray())
            return bad("closures must be a list");
        for (const QJsonValue& closure : body.value("closures").toArray()) {
            const QDate from = QDate::fromString(closure.toObject().value("from").toString(), Qt::ISODate);
            const QDate to = QDate::fromString(closure.toObject().value("to").toString(), Qt::ISODate);
            // Equal days are allowed and close a single day. The texts are kept as sent once both
            // parse as ISO days, because stateJson compares them as text.
            if (!closure.isObject() || !from.isValid() || !to.isValid() || to < from)
                return bad("each closure needs valid days, from before to");
            const QJsonValue reason = closure.toObject().value("reason");
            if (!reason.isUndefined() && !reason.isNull() && !reason.isString())
                return bad("a closure's reason is a text");
        }
        shop.closures = body.value("closures").toArray();
    } else if (name == u"auto-accept") {
        const QJsonArray types = body.value("types").toArray();
        // all_of is true for an empty list, so emptiness is tested separately. An entry that is
        // not a text converts to the empty text, which is not among the known types.
        const bool knownTypes = !types.isEmpty() && std::all_of(types.begin(), types.end(), [](const QJsonValue& t) {
            return kOrderTypes.contains(t.toString());
        });
        if (!body.value("enabled").isBool() || !body.value("types").isArray() || !knownTypes)
            return bad("enabled and at least one of PICKUP, TABLE, DELIVERY are required");
        if (!inRange(body.value("maxOrderMinor"), 0, kMaxAmountMinor, true) ||
            !inRange(body.value("maxActiveOrders"), 1, 100, true) || !inRange(body.value("prepMinutes"), 1, 240))
            return bad("maxOrderMinor 0 to 100000000, maxActiveOrders 1 to 100, prepMinutes 1 to 240");
        // Turns an absent limit into an explicit null, so the stored rules carry both keys
        // whichever way the limit was left out.
        const auto orNull = [&body](const char* key) {
            return body.value(key).isDouble() ? body.value(key) : QJsonValue();
        };
        shop.autoAccept = QJsonObject{{"enabled", body.value("enabled")},
                                      {"maxOrderMinor", orNull("maxOrderMinor")},
                                      {"maxActiveOrders", orNull("maxActiveOrders")},
                                      {"prepMinutes", body.value("prepMinutes")},
                                      {"types", types}};
    } else if (name == u"settings") {
        const QJsonArray categories = body.value("categories").toArray();
        const bool texts =
            body.value("categories").isArray() &&
            std::all_of(categories.begin(), categories.end(), [](const QJsonValue& c) { return c.isString(); });
        // minOrderMinor is required, and 0 stands for no minimum; the two durations below may be
        // left null.
        if (!texts || !inRange(body.value("minOrderMinor"), 0, kMaxAmountMinor))
            return bad("categories (texts) and minOrderMinor (0 to 100000000) are required");
        if (!inRange(body.value("prepMinutes"), 1, 240, true) || !inRange(body.value("deliveryMinutes"), 1, 240, true))
            return bad("prepMinutes and deliveryMinutes are 1 to 240, or null");
        shop.prepMinutes = body.value("prepMinutes");
        shop.deliveryMinutes = body.value("deliveryMinutes");
        shop.minOrderMinor = body.value("minOrderMinor").toInteger();
        shop.categories = categories;
    }
    QTextStream(stdout) << "standin: shop " << restaurantId << ": " << name << Qt::endl;
    // Uses the same `now` as the change. After a reopening, missesSince equals it, so orders
    // placed up to this moment cannot stop the shop again in this very answer.
    return FakeResponse::json(stateJson(restaurantId, now));
}

// Keeps a pointer to `orders` and hands `this` to the gate and the routes, so both objects must
// outlive their use. Setting the gate is what makes new orders pass through admit.
void StandinShop::install(test::FakePlatform& platform, UserOf userOf, StandinOrders& orders)
{
    m_userOf = std::move(userOf);
    m_orders = &orders;
    orders.setGate([this](const QString& restaurantId, const QJsonObject& order, const QDateTime& now) {
        return admit(restaurantId, order, now);
    });
    platform.on("GET", "/organizations/{id}/operations", [this](const RecordedRequest& r) {
        if (auto refusal = refuse(r))
            return *refusal;
        return FakeResponse::json(stateJson(r.params.value("id"), QDateTime::currentDateTimeUtc()));
    });
    platform.on("GET", "/organizations/{id}/today", [this](const RecordedRequest& r) {
        if (auto refusal = refuse(r))
            return *refusal;
        return FakeResponse::json(todayJson(r.params.value("id"), QDateTime::currentDateTimeUtc()));
    });
    for (const char* name : {"accepting", "rush", "hours", "closures", "auto-accept", "settings"}) {
        // Made inside the loop and captured by value, so each handler keeps its own name after the
        // loop has ended.
        const QString operationName = QString::fromLatin1(name);
        platform.on("PUT", "/organizations/{id}/operations/" + operationName,
                    [this, operationName](const RecordedRequest& r) { return operation(operationName, r); });
    }
    // Pause and resume are sent with POST, the settings above with PUT; both kinds end in the same
    // operation method.
    for (const char* name : {"pause", "resume"}) {
        const QString operationName = QString::fromLatin1(name);
        platform.on("POST", "/organizations/{id}/operations/" + operationName,
                    [this, operationName](const RecordedRequest& r) { return operation(operationName, r); });
    }
}

} // namespace velmora::standin
