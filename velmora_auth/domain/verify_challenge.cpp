/*
 * Chooses the challenge type from "mode", then leaves the rest to that type's own reader.
 */
#include "velmora_auth/domain/verify_challenge.h"

namespace velmora {

VerifyChallenge parseChallenge(const QJsonObject& answer)
{
    if (answer.value("mode") == QJsonValue(QStringLiteral("send_sms")))
        return ReverseChallenge::fromJson(answer);
    return EnterCodeChallenge::fromJson(answer);
}

} // namespace velmora
