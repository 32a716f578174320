/*
 * Turns the answer to a code request into a challenge record, with readRecord running the member
 * reads.
 */
#include "velmora_auth/domain/otp_challenge.h"

#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

OtpChallenge OtpChallenge::fromJson(const QJsonObject& answer, const QString& sentPhone)
{
    // The reference to sentPhone stays valid because readRecord has to run the lambda before it
    // can return the record.
    const auto read = [&sentPhone](const QJsonObject& json) {
        const JsonRecordReader in(json, QStringLiteral("answer"));
        OtpChallenge challenge;
        challenge.challengeId = in.requiredText("challengeId");
        challenge.phone = in.text("phone", sentPhone);
        challenge.resendAfterSeconds = in.count("resendAfterSeconds", 0);
        challenge.devSms = in.isTrue("devSms");
        return challenge;
    };
    return readRecord(u"OTP challenge", read, answer);
}

} // namespace velmora
