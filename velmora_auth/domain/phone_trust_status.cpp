/*
 * Reads the phone's trust from the profile answer and decides from it whether the number still
 * needs confirming.
 */
#include "velmora_auth/domain/phone_trust_status.h"

#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

bool PhoneTrustStatus::partnerNeedsConfirm() const
{
    if (phoneReassigned || !phone)
        return false;
    // Any value other than SIM_VERIFIED counts as unconfirmed, not just UNVERIFIED.
    return phoneVerification != QLatin1String(simVerified);
}

PhoneTrustStatus PhoneTrustStatus::fromMe(const QJsonObject& me)
{
    const auto read = [](const QJsonObject& json) {
        const JsonRecordReader in(json, QStringLiteral("answer"));
        PhoneTrustStatus status;
        status.phone = in.optionalText("phone");
        // An answer without this member counts as verified, so nobody is asked to confirm.
        status.phoneVerification = in.text("phoneVerification", QString::fromLatin1(simVerified));
        status.phoneReassigned = in.isTrue("phoneReassigned");
        return status;
    };
    return readRecord(u"/me", read, me);
}

} // namespace velmora
