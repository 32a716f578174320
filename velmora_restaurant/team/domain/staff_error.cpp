/*
 * Maps a refusal to one staff error through ordered tests, from the most specific reason to the
 * least, where the first match returns.
 */
#include "velmora_restaurant/team/domain/staff_error.h"

#include "velmora_foundation/core/api/api_exception.h"

#include <QStringView>

namespace velmora {

StaffError mapStaffError(const ApiException& error)
{
    if (error.status() == 0)
        return StaffError::network;
    // Tested ahead of the codes and statuses, so a plan refusal that comes as a 403 does not end
    // as forbidden.
    if (error.planLocked())
        return StaffError::planLocked;
    static constexpr struct
    {
        QStringView code;
        StaffError error;
    } codes[] = {{u"ALREADY_MEMBER", StaffError::already},
                 {u"INVALID_PHONE", StaffError::phone},
                 {u"WEAK_PIN", StaffError::pin},
                 {u"INVALID_PIN", StaffError::pinFormat},
                 {u"CANNOT_MANAGE_ROLE", StaffError::role},
                 {u"CANNOT_EDIT_OWNER", StaffError::role},
                 {u"PIN_WRONG", StaffError::pinWrong},
                 {u"PIN_LOCKED", StaffError::pinLocked}};
    for (const auto& row : codes) {
        if (error.code() == row.code)
            return row.error;
    }
    // Must follow the table: a 403 with PIN_WRONG is pinWrong, while a 403 with an unlisted code
    // is forbidden.
    if (error.status() == 403 || error.status() == 404)
        return StaffError::forbidden;
    return StaffError::generic;
}

} // namespace velmora
