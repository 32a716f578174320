#pragma once

#include "velmora_foundation/core/restaurant/staff_role.h"

#include <QList>
#include <QStringList>

#include <initializer_list>

namespace velmora {

// What the signed-in user may do in a restaurant, from the role codes the platform gives. Cheap:
// build it afresh from the current restaurant's codes whenever a screen asks, never cache it.
//
// No role codes at all (and no restaurant yet) grants every capability. Codes outside the five
// roles are dropped, but a list made only of such codes grants nothing: an unrecognised role must
// never be taken for full rights. The platform still refuses what a role may not do with 403.
class Permissions
{
public:
    // No role list: every capability.
    Permissions() = default;
    explicit Permissions(const QStringList& roleCodes);

    bool manage() const { return any({StaffRole::owner, StaffRole::manager}); }
    bool manageStaff() const { return any({StaffRole::owner, StaffRole::manager}); }
    bool viewReports() const { return any({StaffRole::owner, StaffRole::manager}); }
    bool editMenu() const { return any({StaffRole::owner, StaffRole::manager, StaffRole::cashier}); }
    bool controlShop() const { return any({StaffRole::owner, StaffRole::manager, StaffRole::cashier}); }
    bool usePos() const { return any({StaffRole::owner, StaffRole::manager, StaffRole::cashier}); }
    bool viewFinance() const { return any({StaffRole::owner, StaffRole::manager, StaffRole::cashier}); }
    bool viewStock() const
    {
        return any({StaffRole::owner, StaffRole::manager, StaffRole::kitchen, StaffRole::cashier});
    }
    bool runOwnDelivery() const { return any({StaffRole::owner, StaffRole::manager, StaffRole::cashier}); }
    bool markTableReady() const
    {
        return any({StaffRole::owner, StaffRole::manager, StaffRole::cashier, StaffRole::kitchen});
    }
    bool completeOrder() const
    {
        return any({StaffRole::owner, StaffRole::manager, StaffRole::cashier, StaffRole::waiter});
    }
    bool useKitchen() const
    {
        return any({StaffRole::owner, StaffRole::manager, StaffRole::cashier, StaffRole::waiter, StaffRole::kitchen});
    }
    bool isOwner() const { return any({StaffRole::owner}); }

    // The recognised roles, without duplicates, in the order owner, manager, cashier, waiter, kitchen.
    QList<StaffRole> roles() const;
    // True when no role code was given, so every capability is granted.
    bool unrestricted() const { return m_unrestricted; }

    friend bool operator==(const Permissions&, const Permissions&) = default;

private:
    bool any(std::initializer_list<StaffRole> allowed) const;

    quint8 m_roles{0};
    bool m_unrestricted{true};
};

} // namespace velmora
