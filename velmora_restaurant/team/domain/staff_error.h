#pragma once

namespace velmora {

class ApiException;

// Why the last staff load, write or PIN login failed.
enum class StaffError {
    none,
    network,
    forbidden,
    planLocked,
    already,
    phone,
    pin,
    pinFormat,
    role,
    pinWrong,
    pinLocked,
    generic
};

// The first that holds: no answer (status 0) is network, whatever the code; then the platform's
// staff codes, compared exactly ("ALREADY_MEMBER", "INVALID_PHONE", "WEAK_PIN", "INVALID_PIN",
// "CANNOT_MANAGE_ROLE" and "CANNOT_EDIT_OWNER", "PIN_WRONG", "PIN_LOCKED"); then 403 or 404 is
// forbidden; anything else generic.
StaffError mapStaffError(const ApiException& error);

} // namespace velmora
