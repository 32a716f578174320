#pragma once

#include <QMetaType>
#include <QString>

namespace velmora {

// The error of the last sign-in action; the login screen turns each value into a text.
enum class AuthError {
    phoneInvalid,
    codeInvalid,
    network,
    otpInvalid,
    suspended,
    tooMany,
    sessionExpired,
    generic,
};

// A failed request as an AuthError, first match wins: no answer (status 0) is network, 429 is
// tooMany, "OTP_INVALID" is otpInvalid, "ACCOUNT_SUSPENDED" is suspended, "INVALID_PHONE" (a number
// that looked plausible here, sixteen digits say) is phoneInvalid, anything else generic.
AuthError mapAuthError(int status, const QString& code);

} // namespace velmora

Q_DECLARE_METATYPE(velmora::AuthError)
