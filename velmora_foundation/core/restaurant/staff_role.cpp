/*
 * Converts staff roles to and from the codes they travel as; parsing compares the text with what
 * the writing direction returns, so each spelling stands in one place.
 */
#include "velmora_foundation/core/restaurant/staff_role.h"

namespace velmora {

std::optional<StaffRole> parseStaffRole(QStringView code)
{
    // A role added to the enum must be listed here too, or its code parses to none.
    for (StaffRole role :
         {StaffRole::owner, StaffRole::manager, StaffRole::cashier, StaffRole::waiter, StaffRole::kitchen}) {
        if (code == toCode(role))
            return role;
    }
    return std::nullopt;
}

QString toCode(StaffRole role)
{
    switch (role) {
    case StaffRole::owner:
        return QStringLiteral("OWNER");
    case StaffRole::manager:
        return QStringLiteral("MANAGER");
    case StaffRole::cashier:
        return QStringLiteral("CASHIER");
    case StaffRole::waiter:
        return QStringLiteral("WAITER");
    case StaffRole::kitchen:
        return QStringLiteral("KITCHEN");
    }
    return {};
}

} // namespace velmora
