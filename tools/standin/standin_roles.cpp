/*
 * Holds back requests that the caller's role in a restaurant doesn't allow, before the route
 * itself answers. install() registers one guard, which finds the user, then the role, and passes
 * both method and path to refusal(). That splits the path and compares the role with the list from
 * allowedRoles(). A reason becomes a 403, while no value lets the request go on to its route. The
 * role is asked for afresh on each request and nothing is stored between them.
 */
#include "tools/standin/standin_roles.h"

#include <QRegularExpression>
#include <QStringList>

namespace velmora::standin {

namespace {

// refusal() also compares against this list to choose its message, so a rule returning an equal
// list gets the managers' wording.
const QStringList kManagers{QStringLiteral("OWNER"), QStringLiteral("MANAGER")};
const QStringList kCounter{QStringLiteral("OWNER"), QStringLiteral("MANAGER"), QStringLiteral("CASHIER")};
const QStringList kStock{QStringLiteral("OWNER"), QStringLiteral("MANAGER"), QStringLiteral("CASHIER"),
                         QStringLiteral("KITCHEN")};
const QStringList kTableReady = kStock;
const QStringList kStaff{QStringLiteral("OWNER"), QStringLiteral("MANAGER"), QStringLiteral("CASHIER"),
                         QStringLiteral("WAITER"), QStringLiteral("KITCHEN")};

// The roles that may send `method` to the route of `area` whose rest is `rest`; empty: every member.
QStringList allowedRoles(const QByteArray& method, const QString& area, const QString& rest)
{
    const bool reads = method == "GET";
    // Tested before the method matters, so even reading a z-report is kept from cashiers.
    if (area == u"pos")
        return rest.startsWith(u"z-report") ? kManagers : kCounter;
    if (area == u"kitchen") {
        // Everyone reads the kitchen's settings; owners and managers change them.
        const bool settings = rest == u"settings" || rest == u"numbering" || rest == u"items/stations";
        return settings && !reads ? kManagers : kStaff;
    }
    // The empty list opens reading to every member; it doesn't mean that nobody may read.
    if (area == u"menu")
        return reads ? QStringList() : kCounter;
    if (area == u"inventory")
        return kStock;
    if (area == u"dine-in")
        // The waiters answer the tables' calls; owners and managers manage the tables.
        return rest.endsWith(u"/requests/handle") ? kStaff : kManagers;
    if (area == u"table-orders" && rest.endsWith(u"/ready"))
        return kTableReady;
    if (area == u"operations" && !reads)
        return kCounter;
    if (area == u"account-statement" || area == u"payment-proofs" || area == u"fines" || area == u"orders-history")
        return kCounter;
    if (area == u"offer-request" && !reads)
        return kManagers;
    // Areas and methods not matched above are open to every member, so a newly restricted area
    // needs its own rule.
    return {};
}

} // namespace

std::optional<QString> StandinRoles::refusal(const QByteArray& method, const QString& path, const QString& role)
{
    // For /organizations/7/kitchen/items/stations the area is "kitchen" and the rest
    // "items/stations"; without a further part the rest is empty.
    static const QRegularExpression route(QStringLiteral("^/organizations/[^/]+/([^/]+)/?(.*)$"));
    const QRegularExpressionMatch match = route.match(path);
    if (!match.hasMatch())
        return std::nullopt;
    const QStringList allowed = allowedRoles(method, match.captured(1), match.captured(2));
    if (allowed.isEmpty() || allowed.contains(role))
        return std::nullopt;
    return allowed == kManagers ? QStringLiteral("Managers and owners only")
                                : QStringLiteral("Your role in this restaurant may not do this");
}

void StandinRoles::install(StandinPlatform& platform, UserOf userOf, RoleOf roleOf, MayUse mayUse)
{
    // The callbacks are captured by value, so the guard keeps its own copies after install()
    // returns.
    platform.addGuard([userOf, roleOf, mayUse](const QByteArray& method, const QString& path,
                                               const QByteArray& authorization) -> std::optional<test::FakeResponse> {
        static const QRegularExpression route(QStringLiteral("^/organizations/([^/]+)/([^/]+)"));
        const QRegularExpressionMatch match = route.match(path);
        const QString user = userOf(authorization);
        // Signed-out callers get the route's own 401.
        if (!match.hasMatch() || user.isEmpty())
            return std::nullopt;
        const QString org = match.captured(1);
        const QString area = match.captured(2);
        // Must come before the role lookup: a caller without a role passes the guard below, but
        // for these two areas is refused here if mayUse says no.
        if ((area == u"delivery-settings" || area == u"images") && !mayUse(user, org))
            return test::FakeResponse::error(403, "FORBIDDEN", "Not a member of this restaurant");
        const QString role = roleOf(user, org);
        // Without a role the route gives its own answer.
        if (role.isEmpty())
            return std::nullopt;
        if (const std::optional<QString> why = refusal(method, path, role))
            return test::FakeResponse::error(403, "FORBIDDEN", *why);
        return std::nullopt;
    });
}

} // namespace velmora::standin
