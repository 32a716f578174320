#include "tools/standin/standin_shop.h"

#include "tools/standin/standin_orders.h"

#include <QTextStream>

#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

const QStringList kPauseReasons{"BREAK", "NO_STOCK", "TECHNICAL", "OTHER"};

// The wall clock of Algiers (UTC+1 all year).
QDateTime algiers(const QDateTime& now)
{
    return now.toUTC().addSecs(3600);
}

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
    const QString time = local.time().toString("HH:mm");
    const int weekday = local.date().dayOfWeek() % 7; // 0 = Sunday
    const int yesterday = (weekday + 6) % 7;
    for (const QJsonValue& value : windows) {
        const QJsonObject window = value.toObject();
        const QJsonObject daily = window.value("daily").toObject();
        const QString from = daily.value("from").toString("00:00");
        const QString to = daily.value("to").toString("23:59");
        const QJsonArray days = window.value("weekdays").toArray();
        const auto has = [&days](int day) { return days.contains(day); };
        if (from <= to) {
            if (has(weekday) && time >= from && time < to)
                return daily;
        } else if ((has(weekday) && time >= from) || (has(yesterday) && time < to)) {
            return daily;
        }
    }
    return {};
}

bool opensSomeDay(const QJsonArray& windows)
{
    for (const QJsonValue& value : windows) {
        if (!value.toObject().value("weekdays").toArray().isEmpty())
            return true;
    }
    return false;
}

} // namespace

StandinShop::Shop& StandinShop::shopOf(const QString& restaurantId)
{
    auto it = m_shops.find(restaurantId);
    if (it != m_shops.end())
        return it.value();
    Shop shop;
    shop.openingHours = QJsonArray{
        QJsonObject{{"daily", QJsonObject{{"from", "10:00"}, {"to", "23:30"}}},
                    {"weekdays", QJsonArray{0, 1, 2, 3, 4, 6}}},
        QJsonObject{{"daily", QJsonObject{{"from", "14:00"}, {"to", "23:30"}}}, {"weekdays", QJsonArray{5}}}};
    shop.categories = QJsonArray{"Traditionnel", "Grillades", "Pâtisserie orientale"};
    shop.autoAccept = QJsonObject{{"enabled", false},
                                  {"maxOrderMinor", QJsonValue()},
                                  {"maxActiveOrders", QJsonValue()},
                                  {"prepMinutes", 20},
                                  {"types", QJsonArray{"PICKUP"}}};
    return m_shops.insert(restaurantId, shop).value();
}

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
        if (unanswered && respondBy.isValid() && respondBy <= now)
            ++missed;
    }
    return missed;
}

QJsonObject StandinShop::stateJson(const QString& restaurantId, const QDateTime& now)
{
    Shop& shop = shopOf(restaurantId);
    if (shop.accepting && missedSince(restaurantId, shop.missesSince, now) >= missedOrdersToStop) {
        shop.accepting = false;
        shop.autoPaused = true;
        QTextStream(stdout) << "standin: shop " << restaurantId << ": receiving stopped after missed orders"
                            << Qt::endl;
    }
    if (shop.pauseUntil.isValid() && shop.pauseUntil <= now) {
        shop.pauseUntil = {};
        shop.pauseReason.clear();
    }
    if (shop.rushUntil.isValid() && shop.rushUntil <= now) {
        shop.rushUntil = {};
        shop.rushExtraMinutes = 0;
    }
    const QDateTime local = algiers(now);
    const QString today = local.date().toString(Qt::ISODate);
    QJsonValue holiday;
    for (const QJsonValue& closure : std::as_const(shop.closures)) {
        const QJsonObject c = closure.toObject();
        if (c.value("from").toString() <= today && today <= c.value("to").toString())
            holiday = c;
    }
    // No day opened at all means open at all times.
    const QJsonObject period = opensSomeDay(shop.openingHours) ? openPeriod(shop.openingHours, local)
                                                               : QJsonObject{{"from", "00:00"}, {"to", "23:59"}};
    QJsonValue blockedBy;
    if (!shop.accepting)
        blockedBy = "SWITCHED_OFF";
    else if (shop.pauseUntil.isValid())
        blockedBy = "PAUSED";
    else if (!holiday.isNull())
        blockedBy = "HOLIDAY";
    else if (period.isEmpty())
        blockedBy = "CLOSED";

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
                      {"image", QJsonValue()},
                      {"coverImage", QJsonValue()}};
    state.insert("pause", shop.pauseUntil.isValid()
                              ? QJsonValue(QJsonObject{{"until", iso(shop.pauseUntil)}, {"reason", shop.pauseReason}})
                              : QJsonValue());
    state.insert("rush", shop.rushUntil.isValid() ? QJsonValue(QJsonObject{{"extraMinutes", shop.rushExtraMinutes},
                                                                           {"until", iso(shop.rushUntil)}})
                                                  : QJsonValue());
    return state;
}

QJsonObject StandinShop::todayJson(const QString& restaurantId, const QDateTime& now) const
{
    const QDate today = algiers(now).date();
    qint64 sales = 0;
    qint64 yesterdaySales = 0;
    int count = 0;
    int prepTotal = 0;
    int prepCount = 0;
    for (const QJsonObject& order : m_orders->orders(restaurantId)) {
        const QString status = order.value("status").toString();
        const QDate day = algiers(QDateTime::fromString(order.value("placedAt").toString(), Qt::ISODateWithMs)).date();
        if (day == today.addDays(-1) && !isRefused(status))
            yesterdaySales += order.value("totalMinor").toInteger();
        if (day != today)
            continue;
        ++count;
        if (isRefused(status) || status == u"PLACED")
            continue;
        sales += order.value("totalMinor").toInteger();
        if (order.value("prepMinutes").isDouble()) {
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
    figures.insert("changePercent",
                   yesterdaySales > 0
                       ? QJsonValue(std::round(double(sales - yesterdaySales) * 1000.0 / double(yesterdaySales)) / 10.0)
                       : QJsonValue());
    return figures;
}

std::optional<FakeResponse> StandinShop::refuse(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    if (!m_orders->mayUse(user, r.params.value("id")))
        return FakeResponse::error(403, "FORBIDDEN", "Not a member of this restaurant");
    return std::nullopt;
}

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
            shop.missesSince = now;
        }
    } else if (name == u"pause") {
        const int minutes = body.value("minutes").toInt(0);
        if (minutes < 1 || minutes > 24 * 60)
            return bad("minutes must be between 1 and 1440");
        if (!kPauseReasons.contains(body.value("reason").toString()))
            return bad("unknown pause reason");
        shop.pauseUntil = now.addSecs(60LL * minutes);
        shop.pauseReason = body.value("reason").toString();
    } else if (name == u"resume") {
        shop.pauseUntil = {};
        shop.pauseReason.clear();
    } else if (name == u"rush") {
        const int extra = body.value("extraMinutes").toInt(-1);
        const int minutes = body.value("minutes").toInt(defaultRushMinutes);
        if (extra < 0 || extra > 120 || minutes < 1 || minutes > 24 * 60)
            return bad("extraMinutes must be 0 to 120 and minutes 1 to 1440");
        shop.rushExtraMinutes = extra;
        shop.rushUntil = extra == 0 ? QDateTime() : now.addSecs(60LL * minutes);
    } else if (name == u"hours") {
        if (!body.value("openingHours").isArray())
            return bad("openingHours must be a list");
        shop.openingHours = body.value("openingHours").toArray();
    } else if (name == u"closures") {
        if (!body.value("closures").isArray())
            return bad("closures must be a list");
        for (const QJsonValue& closure : body.value("closures").toArray()) {
            const QDate from = QDate::fromString(closure.toObject().value("from").toString(), Qt::ISODate);
            const QDate to = QDate::fromString(closure.toObject().value("to").toString(), Qt::ISODate);
            if (!from.isValid() || !to.isValid() || to < from)
                return bad("each closure needs valid days, from before to");
        }
        shop.closures = body.value("closures").toArray();
    } else if (name == u"auto-accept") {
        if (!body.value("enabled").isBool() || !body.value("types").isArray())
            return bad("enabled and types are required");
        shop.autoAccept = body;
    } else if (name == u"settings") {
        if (!body.value("categories").isArray() || !body.value("minOrderMinor").isDouble())
            return bad("categories and minOrderMinor are required");
        shop.prepMinutes = body.value("prepMinutes");
        shop.deliveryMinutes = body.value("deliveryMinutes");
        shop.minOrderMinor = body.value("minOrderMinor").toInteger();
        shop.categories = body.value("categories").toArray();
    }
    QTextStream(stdout) << "standin: shop " << restaurantId << ": " << name << Qt::endl;
    return FakeResponse::json(stateJson(restaurantId, now));
}

void StandinShop::install(test::FakePlatform& platform, UserOf userOf, const StandinOrders& orders)
{
    m_userOf = std::move(userOf);
    m_orders = &orders;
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
        const QString operationName = QString::fromLatin1(name);
        platform.on("PUT", "/organizations/{id}/operations/" + operationName,
                    [this, operationName](const RecordedRequest& r) { return operation(operationName, r); });
    }
    for (const char* name : {"pause", "resume"}) {
        const QString operationName = QString::fromLatin1(name);
        platform.on("POST", "/organizations/{id}/operations/" + operationName,
                    [this, operationName](const RecordedRequest& r) { return operation(operationName, r); });
    }
}

} // namespace velmora::standin
