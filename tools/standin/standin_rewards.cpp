// The restaurants' rewards accounts: see standin_rewards.h.

#include "tools/standin/standin_rewards.h"

#include <QDateTime>

#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// A rewards payment on an order: its reward, what the order cost, and the bonus the tiers give.
QJsonObject operation(const char* sector, qint64 amountMinor, qint64 baseMinor, qint64 bonusMinor, bool capped,
                      const char* status, int hoursAgo)
{
    // The time is worked out once, when the operation is built, so it stays fixed while the
    // program runs on.
    return QJsonObject{{"sector", sector},
                       {"amountMinor", amountMinor},
                       {"baseMinor", baseMinor},
                       {"bonusMinor", bonusMinor},
                       {"bonusCapped", capped},
                       {"status", status},
                       {"at", QDateTime::currentDateTimeUtc().addSecs(-3600 * hoursAgo).toString(Qt::ISODate)}};
}

// With settledOnly, just the RETURNED operations are left out; HELD ones still count. The seeded
// amounts then give 50000 + 30000 + 100000 = 180000, without the returned 25000.
qint64 sum(const QJsonArray& recent, const char* key, bool settledOnly)
{
    qint64 total = 0;
    for (const QJsonValue& value : recent) {
        const QJsonObject operation = value.toObject();
        if (!settledOnly || operation.value("status").toString() != u"RETURNED")
            total += operation.value(QLatin1String(key)).toInteger();
    }
    return total;
}

} // namespace

// The handlers capture this, so the object must outlive the routes. Reading works on a copy of the
// account, while saving takes a reference into the hash so that the change is kept; refusal() has
// by then made sure that the account exists.
void StandinRewards::install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf)
{
    m_userOf = std::move(userOf);
    m_roleOf = std::move(roleOf);
    const QString path = QStringLiteral("/organizations/{org}/rewards");
    platform.on("GET", path, [this](const RecordedRequest& r) {
        QString role;
        if (auto refused = refusal(r, &role))
            return *refused;
        return FakeResponse::json(200, accountJson(m_accounts.value(r.params.value("org")), role == u"OWNER"));
    });
    platform.on("PUT", path, [this](const RecordedRequest& r) {
        QString role;
        if (auto refused = refusal(r, &role))
            return *refused;
        // refusal() lets managers through because they may read, so writing needs this second
        // check.
        if (role != u"OWNER")
            return FakeResponse::error(403, "FORBIDDEN", "Only the owner changes the rewards setting");
        return save(m_accounts[r.params.value("org")], r);
    });
}

// The order of the ids matters: only the first restaurant gets the feature and some operations.
// Seeding an id again replaces its account and drops any saved setting.
void StandinRewards::seed(const QStringList& restaurantIds)
{
    for (int i = 0; i < restaurantIds.size(); ++i) {
        Account account;
        account.featureEnabled = i == 0;
        account.maxPercent = 50;
        account.capMinor = 500000;
        // Balances run 184000, 123000, 62000 and then repeat from the fourth restaurant.
        account.balanceMinor = 184000 - 61000 * (i % 3);
        if (i == 0) {
            // The bonuses are written by hand to agree with the tiers in accountJson(): 50000 of
            // 100000 is half, so 4000 basis points give 20000, and 30000 is under half, so 2000
            // give 6000. The full payment shows a capped bonus of 0. Change the tiers and these
            // figures together.
            account.recent = QJsonArray{operation("FOOD", 50000, 100000, 20000, false, "HELD", 2),
                                        operation("FOOD_DELIVERY", 30000, 100000, 6000, false, "SETTLED", 20),
                                        operation("FOOD", 100000, 100000, 0, true, "SETTLED", 44),
                                        operation("FOOD", 25000, 100000, 5000, false, "RETURNED", 70)};
        }
        m_accounts.insert(restaurantIds.at(i), account);
    }
}

// Answers 401, then 404, then 403. The role is written only once the user and the account are
// known, so callers should read it only when nothing is refused.
std::optional<FakeResponse> StandinRewards::refusal(const RecordedRequest& r, QString* role) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString org = r.params.value("org");
    if (!m_accounts.contains(org))
        return FakeResponse::error(404, "NOT_FOUND", "No such restaurant");
    *role = m_roleOf(user, org);
    if (*role != u"OWNER" && *role != u"MANAGER")
        return FakeResponse::error(403, "FORBIDDEN", "Owner and manager only");
    return std::nullopt;
}

QJsonObject StandinRewards::accountJson(const Account& account, bool canEdit)
{
    return QJsonObject{{"featureEnabled", account.featureEnabled},
                       {"eligibleKind", true},
                       {"acceptance", QJsonObject{{"enabled", account.enabled}, {"maxPercent", account.maxPercent}}},
                       {"canEdit", canEdit},
                       {"tiers", QJsonObject{{"underHalfBp", 2000}, {"halfToFullBp", 4000}, {"fullBp", 10000}}},
                       {"partnerMonthlyCapMinor", account.capMinor},
                       {"balanceMinor", account.balanceMinor},
                       {"month", QJsonObject{{"rewardsMinor", sum(account.recent, "amountMinor", true)},
                                             {"bonusMinor", sum(account.recent, "bonusMinor", true)},
                                             {"count", account.recent.size()}}},
                       {"recent", account.recent}};
}

FakeResponse StandinRewards::save(Account& account, const RecordedRequest& r)
{
    const QJsonObject body = r.object();
    // Both fields are checked before either is stored, so a refused body leaves the account as it
    // was. A number sent as a string, such as "50", is refused.
    if (!body.value("enabled").isBool() || !body.value("maxPercent").isDouble())
        return FakeResponse::error(400, "VALIDATION", "enabled (boolean) and maxPercent (number) are required");
    account.enabled = body.value("enabled").toBool();
    // Fractions are dropped and the value is clamped while still a double, because converting one
    // beyond the range of int is undefined. So 50.7 gives 50, 0.9 gives 1 and 1e12 gives 100.
    const double percent = std::trunc(body.value("maxPercent").toDouble());
    account.maxPercent = int(std::clamp(percent, 1.0, 100.0));
    // Only the owner gets this far, hence canEdit is true.
    return FakeResponse::json(200, accountJson(account, true));
}

} // namespace velmora::standin
