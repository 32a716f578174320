#pragma once

#include "tools/standin/standin_platform.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

// The platform's refusals by role: a member of a restaurant whose role may not do what a route
// does gets 403 "FORBIDDEN" (owners and managers run the restaurant; cashiers the counter, the
// menu and the shop; waiters the tables; the kitchen its display and the stock). Membership
// itself stays each route's own check, but for the delivery settings and the pictures, checked here.
class StandinRoles
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // The user's role code in the restaurant ("OWNER", "MANAGER", "CASHIER", "WAITER", "KITCHEN"),
    // or the empty text for one who is not a member.
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;
    // Whether the user may use the restaurant (a member, or the owner of one still being registered).
    using MayUse = std::function<bool(const QString& userId, const QString& restaurantId)>;

    static void install(StandinPlatform& platform, UserOf userOf, RoleOf roleOf, MayUse mayUse);

    // Why `role` may not send `method` to `path` (below the base path), or none when it may.
    static std::optional<QString> refusal(const QByteArray& method, const QString& path, const QString& role);
};

} // namespace velmora::standin
