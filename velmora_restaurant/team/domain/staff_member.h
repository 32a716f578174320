#pragma once

#include "velmora_foundation/core/restaurant/staff_role.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One staff member of a restaurant: a platform user with one role there, and the state of the
// short code (PIN) that lets them take over the session at the restaurant's computer.
struct StaffMember
{
    QString userId;
    // The empty text when the platform has none.
    QString phone;
    std::optional<QString> fullName;
    StaffRole role{StaffRole::waiter};
    bool hasPin{true};
    bool pinLocked{false};

    // The full name as stored when it is not blank, else the phone (which may be empty).
    QString displayName() const;

    // "userId" must be a text. Missing or null members take their defaults ("phone" empty, no full
    // name, "hasPin" true, "pinLocked" false); a "role" that is missing, null or none of the five
    // upper-case codes reads as waiter. A member of another JSON type throws JsonReadError.
    static StaffMember fromJson(const QJsonObject& json);

    bool operator==(const StaffMember&) const = default;
};

} // namespace velmora
