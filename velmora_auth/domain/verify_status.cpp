/*
 * Turns one poll answer into a state plus the detail that belongs to it: a session when verified,
 * a mismatch reason when pending.
 */
#include "velmora_auth/domain/verify_status.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

VerifyStatus VerifyStatus::parse(const QJsonObject& answer)
{
    VerifyStatus status;
    const QJsonValue state = answer.value("status");
    // A missing or non-string status becomes a null string, which matches no name below and so
    // reads as pending.
    const QString text = state.isString() ? state.toString() : QString();
    if (text == QLatin1String("VERIFIED")) {
        status.state = VerifyState::verified;
        // An absent or null session leaves the field empty; any other non-object throws.
        const QJsonValue session = answer.value("session");
        if (session.isObject())
            status.session = session.toObject();
        else if (!session.isUndefined() && !session.isNull())
            throw ApiFormatError("answer member \"session\" is not an object");
    } else if (text == QLatin1String("CONSUMED")) {
        status.state = VerifyState::consumed;
    } else if (text == QLatin1String("EXPIRED")) {
        status.state = VerifyState::expired;
    } else if (text == QLatin1String("LOCKED")) {
        status.state = VerifyState::locked;
    } else {
        // Read only while pending, so a malformed lastMismatch cannot spoil a final state.
        const auto mismatch = [](const QJsonObject& json) {
            return JsonRecordReader(json, QStringLiteral("answer")).optionalText("lastMismatch");
        };
        status.lastMismatch = readRecord(u"verification status", mismatch, answer);
    }
    return status;
}

} // namespace velmora
