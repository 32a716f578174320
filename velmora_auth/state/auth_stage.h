#pragma once

namespace velmora {

// Where sign-in stands. Only equality carries meaning.
enum class AuthStage {
    phone, // the phone number is being entered (also while a reverse-SMS challenge runs)
    code,  // a one-time code was sent and is being entered
    signedIn,
};

} // namespace velmora
