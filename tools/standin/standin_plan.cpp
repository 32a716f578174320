/*
 * Answers which plan a restaurant is on and refuses requests to areas its plan locks. install puts
 * both on the server: a route that returns planJson, and a guard that asks lockedFeature before
 * any route is served. Both depend on the same two things, the disabled switch and whether the
 * restaurant is the single paid one. No plan is stored; the answer is built anew for each request,
 * with the paid plan's dates counted from the creation of the object.
 */
#include "tools/standin/standin_plan.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// planJson sends these codes as they stand, and lockedFeature spells some of them again by hand,
// so a renamed code has to change in both places.
const QStringList kPaidFeatures{"TABLES",     "POS",    "KITCHEN",      "STAFF",   "REPORTS",         "INVENTORY",
                                "SCHEDULING", "COMBOS", "REVIEW_REPLY", "LOYALTY", "MULTI_RESTAURANT"};
// What the free plan leaves open: the owner's second restaurant stays reachable.
const QStringList kOpenInFree{"MULTI_RESTAURANT"};

// Converting to UTC first makes the text end in Z, so a reader needs no knowledge of the local
// time zone.
QString iso(const QDateTime& at)
{
    return at.toUTC().toString(Qt::ISODate);
}

// Only the third offer carries the gift: with 1000000 passed in, the offer from 2000000 up shows
// it; with 0, none does.
QJsonArray offers(qint64 firstGiftMinor)
{
    return {QJsonObject{{"code", "FREE"}, {"minPaymentMinor", 0}, {"firstGiftMinor", 0}},
            QJsonObject{{"code", "PLAN_10000"}, {"minPaymentMinor", 1000000}, {"firstGiftMinor", 0}},
            QJsonObject{{"code", "PLAN_20000"}, {"minPaymentMinor", 2000000}, {"firstGiftMinor", firstGiftMinor}}};
}

} // namespace

// The lambdas keep this pointer and their own copies of the callbacks, so this object must outlive
// the server's use of them. They read the plan state when called, so a later setDisabled takes
// effect on the next request.
void StandinPlan::install(StandinPlatform& platform, UserOf userOf, MayUse mayUse)
{
    platform.on("GET", "/organizations/{org}/plan", [this, userOf, mayUse](const RecordedRequest& r) {
        const QString user = userOf(r.header("authorization"));
        if (user.isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const QString org = r.params.value("org");
        if (!mayUse(user, org))
            return FakeResponse::error(403, "FORBIDDEN", "Not your restaurant");
        return FakeResponse::json(planJson(org));
    });
    // Only a signed-in caller hears of the lock; anyone else gets the route's own 401.
    platform.addGuard([this, userOf](const QByteArray& method, const QString& path,
                                     const QByteArray& authorization) -> std::optional<FakeResponse> {
        if (userOf(authorization).isEmpty())
            return std::nullopt;
        // A locked area is refused before routing, so it answers 403 even for a path that no route
        // serves.
        const std::optional<QString> feature = lockedFeature(method, path);
        if (!feature)
            return std::nullopt;
        return FakeResponse::error(403, "PLAN_FEATURE_LOCKED", "This feature is locked in the Free plan",
                                   QJsonObject{{"feature", *feature}});
    });
}

// Works from the path text alone and does not check that the restaurant exists. POST
// /organizations/x/stock/5 has the area stock and gives INVENTORY; the same path under the paid
// restaurant gives none.
std::optional<QString> StandinPlan::lockedFeature(const QByteArray& method, const QString& path) const
{
    // There is no end anchor, so deeper paths match by their first segments:
    // /organizations/x/tables/5/y still has the area tables. Group 4 is empty when nothing follows
    // the area.
    static const QRegularExpression route(QStringLiteral("^/organizations/([^/]+)/([^/]+)(/([^/]+))?"));
    const QRegularExpressionMatch match = route.match(path);
    if (m_disabled || !match.hasMatch() || match.captured(1) == paidRestaurant)
        return std::nullopt;
    const QString area = match.captured(2);
    // Stays empty for an area the chain does not name, such as plan, so a free restaurant can
    // still read its plan answer. Under operations only auto-accept counts, and only for a change:
    // GET passes, PUT gives SCHEDULING.
    QString feature;
    if (area == QLatin1String("inventory") || area == QLatin1String("stock"))
        feature = QStringLiteral("INVENTORY");
    else if (area == QLatin1String("tables") || area == QLatin1String("table-board"))
        feature = QStringLiteral("TABLES");
    else if (area == QLatin1String("dine-in") || area == QLatin1String("table-orders"))
        feature = QStringLiteral("TABLES");
    else if (area == QLatin1String("pos"))
        feature = QStringLiteral("POS");
    else if (area == QLatin1String("kitchen"))
        feature = QStringLiteral("KITCHEN");
    else if (area == QLatin1String("staff"))
        feature = QStringLiteral("STAFF");
    else if (area == QLatin1String("reports") || area == QLatin1String("finance"))
        feature = QStringLiteral("REPORTS");
    else if (area == QLatin1String("operations") && match.captured(4) == QLatin1String("auto-accept") &&
             method != "GET")
        feature = QStringLiteral("SCHEDULING");
    // The open list wins over the chain, just as planJson takes its entries out of lockedFeatures.
    if (feature.isEmpty() || kOpenInFree.contains(feature))
        return std::nullopt;
    return feature;
}

QJsonObject StandinPlan::planJson(const QString& restaurantId) const
{
    // This form has no gifts, payments, trial or paidFeatures keys, unlike the two below, so a
    // client has to cope without them.
    if (m_disabled)
        return QJsonObject{{"enabled", false},
                           {"applies", true},
                           {"plan", "PLANS_DISABLED"},
                           {"featuresOpen", true},
                           {"lockedFeatures", QJsonArray{}},
                           {"balanceMinor", 0},
                           {"giftMinor", 0},
                           {"offers", QJsonArray{}}};
    QJsonObject plan{{"enabled", true},
                     {"applies", true},
                     {"paymentValidityMonths", 24},
                     {"giftValidityMonths", 12},
                     {"paidFeatures", QJsonArray::fromStringList(kPaidFeatures)}};
    if (restaurantId == paidRestaurant) {
        // Paid almost two years ago: the features lock in three weeks unless a new payment comes.
        const QDateTime lock = m_started.addDays(21);
        plan.insert("plan", "PAID");
        plan.insert("featuresOpen", true);
        // The lock falls two years after the payment of 2000000 listed below, which agrees with
        // the 24 months of paymentValidityMonths; change them together.
        plan.insert("openUntil", iso(lock));
        plan.insert("paidUntil", iso(lock));
        plan.insert("lastPaymentAt", iso(lock.addYears(-2)));
        plan.insert("balanceMinor", 845000);
        // The sum of what remains of the two gifts below, 120000 + 200000.
        plan.insert("giftMinor", 320000);
        // Both gifts run 365 days, in line with giftValidityMonths: from day -355 to 10, and from
        // day -20 to 345.
        plan.insert("gifts", QJsonArray{QJsonObject{{"source", "FIRST_PAYMENT"},
                                                    {"amountMinor", 1000000},
                                                    {"remainingMinor", 120000},
                                                    {"grantedAt", iso(m_started.addDays(-355))},
                                                    {"expiresAt", iso(m_started.addDays(10))}},
                                        QJsonObject{{"source", "PROMOTION"},
                                                    {"amountMinor", 200000},
                                                    {"remainingMinor", 200000},
                                                    {"grantedAt", iso(m_started.addDays(-20))},
                                                    {"expiresAt", iso(m_started.addDays(345))}}});
        plan.insert("lockedFeatures", QJsonArray{});
        // No offer promises a first gift here, because the FIRST_PAYMENT gift is already among the
        // gifts above.
        plan.insert("offers", offers(0));
        plan.insert("trial", QJsonObject{{"available", false}, {"days", 30}});
        plan.insert(
            "payments",
            QJsonArray{
                QJsonObject{{"amountMinor", 2000000}, {"paidAt", iso(lock.addYears(-2))}},
                QJsonObject{{"amountMinor", 500000}, {"paidAt", iso(m_started.addDays(-200))}},
                QJsonObject{{"amountMinor", 150000}, {"paidAt", iso(m_started.addDays(-90))}, {"reversed", true}}});
    } else {
        // Works on a copy, so the full list still goes out as paidFeatures; of its eleven codes
        // ten remain locked.
        QStringList locked = kPaidFeatures;
        for (const QString& open : kOpenInFree)
            locked.removeAll(open);
        plan.insert("plan", "FREE");
        plan.insert("featuresOpen", false);
        plan.insert("balanceMinor", 0);
        plan.insert("giftMinor", 0);
        plan.insert("gifts", QJsonArray{});
        plan.insert("lockedFeatures", QJsonArray::fromStringList(locked));
        plan.insert("offers", offers(1000000));
        plan.insert("trial", QJsonObject{{"available", true}, {"days", 30}});
        plan.insert("payments", QJsonArray{});
    }
    return plan;
}

} // namespace velmora::standin
