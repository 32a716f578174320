#include "velmora_auth/domain/otp_challenge.h"

#include "velmora_auth/domain/json_fields.h"

namespace velmora {

OtpChallenge OtpChallenge::fromJson(const QJsonObject& answer, const QString& sentPhone)
{
    OtpChallenge challenge;
    challenge.challengeId = requiredText(answer, "challengeId");
    challenge.phone = optionalText(answer, "phone").value_or(sentPhone);
    challenge.resendAfterSeconds = wholeNumber(answer, "resendAfterSeconds", 0);
    challenge.devSms = isJsonTrue(answer, "devSms");
    return challenge;
}

} // namespace velmora
