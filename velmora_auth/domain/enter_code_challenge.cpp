#include "velmora_auth/domain/enter_code_challenge.h"

#include "velmora_auth/domain/json_fields.h"

namespace velmora {

EnterCodeChallenge EnterCodeChallenge::fromJson(const QJsonObject& answer)
{
    EnterCodeChallenge challenge;
    challenge.challengeId = requiredText(answer, "challengeId");
    challenge.phone = optionalText(answer, "phone").value_or(QString());
    challenge.resendAfterSeconds = wholeNumber(answer, "resendAfterSeconds", 0);
    challenge.devSms = isJsonTrue(answer, "devSms");
    return challenge;
}

} // namespace velmora
