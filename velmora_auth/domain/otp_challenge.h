#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// A one-time code that was sent and is waiting to be typed.
struct OtpChallenge
{
    QString challengeId;
    QString phone;             // the number the code went to
    int resendAfterSeconds{0}; // seconds before a new code may be asked; 0 when the server gave none
    bool devSms{false};        // a development server printed the code instead of sending an SMS

    // Reads the answer of "/auth/otp/request"; `sentPhone` stands in when the answer names no phone.
    // Throws ApiFormatError when a member is missing or of another type.
    static OtpChallenge fromJson(const QJsonObject& answer, const QString& sentPhone);

    bool operator==(const OtpChallenge&) const = default;
};

} // namespace velmora
