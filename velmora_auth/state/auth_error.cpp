/*
 * Turns a failed request's status and server code into an AuthError; the status is tested first,
 * so 429 with "OTP_INVALID" still gives tooMany.
 */
#include "velmora_auth/state/auth_error.h"

namespace velmora {

AuthError mapAuthError(int status, const QString& code)
{
    if (status == 0)
        return AuthError::network;
    if (status == 429)
        return AuthError::tooMany;
    if (code == QLatin1String("OTP_INVALID"))
        return AuthError::otpInvalid;
    if (code == QLatin1String("ACCOUNT_SUSPENDED"))
        return AuthError::suspended;
    if (code == QLatin1String("INVALID_PHONE"))
        return AuthError::phoneInvalid;
    return AuthError::generic;
}

} // namespace velmora
