/*
 * Reads a staff member from JSON and picks the name to show for them.
 */
#include "velmora_restaurant/team/domain/staff_member.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

QString StaffMember::displayName() const
{
    // Trimming serves the test alone: a name of blanks gives way to the phone, while " Ana " is
    // returned with its blanks.
    if (fullName && !fullName->trimmed().isEmpty())
        return *fullName;
    return phone;
}

StaffMember StaffMember::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("staff"));
    StaffMember member;
    member.userId = reader.requiredText("userId");
    member.phone = reader.text("phone", QString());
    member.fullName = reader.optionalText("fullName");
    // A missing role keeps the field's default and an unknown code falls to value_or; both end as
    // waiter, so a new platform role does not make the list unreadable.
    if (const std::optional<QString> role = reader.optionalText("role"))
        member.role = parseStaffRole(*role).value_or(StaffRole::waiter);
    member.hasPin = reader.boolean("hasPin", true);
    member.pinLocked = reader.boolean("pinLocked", false);
    return member;
}

} // namespace velmora
