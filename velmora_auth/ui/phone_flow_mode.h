#pragma once

namespace velmora {

// Why the phone screen verifies a number: the owner moves the account to another number
// (`change`), the number of an account made while verification was paused must be confirmed
// (`confirm`), or the SIM's owner confirmed this number on another account and the user must add
// one of their own (`reassigned`).
enum class PhoneFlowMode {
    change,
    confirm,
    reassigned,
};

} // namespace velmora
