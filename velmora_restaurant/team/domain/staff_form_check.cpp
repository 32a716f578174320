/*
 * Measures the trimmed values: " A " counts 1 and fails, and a phone of none is never too short.
 */
#include "velmora_restaurant/team/domain/staff_form_check.h"

namespace velmora {

StaffFormCheck StaffFormCheck::of(const QString& name, const std::optional<QString>& phone)
{
    StaffFormCheck check;
    check.nameTooShort = name.trimmed().size() < 2;
    check.phoneTooShort = phone && phone->trimmed().size() < 6;
    return check;
}

} // namespace velmora
