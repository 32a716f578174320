/*
 * Reads a typed-code challenge from a server answer, handing the member-by-member reader to
 * readRecord() under the name "code challenge".
 */
#include "velmora_auth/domain/enter_code_challenge.h"

#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

EnterCodeChallenge EnterCodeChallenge::fromJson(const QJsonObject& answer)
{
    const auto read = [](const QJsonObject& json) {
        const JsonRecordReader in(json, QStringLiteral("answer"));
        EnterCodeChallenge challenge;
        // The id is the one member read without a default, as phoneConfirm() and deletionConfirm()
        // have to send one back; an absent phone becomes an empty text.
        challenge.challengeId = in.requiredText("challengeId");
        challenge.phone = in.text("phone", QString());
        challenge.resendAfterSeconds = in.count("resendAfterSeconds", 0);
        challenge.devSms = in.isTrue("devSms");
        return challenge;
    };
    return readRecord(u"code challenge", read, answer);
}

} // namespace velmora
