/*
 * Builds a reverse-SMS challenge from the server's answer, reading the nested receiver and links
 * objects with readers of their own. Identifiers, texts and links are required, while the timings
 * have defaults.
 */
#include "velmora_auth/domain/reverse_challenge.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <algorithm>

namespace velmora {

namespace {

ReverseChallenge readReverseChallenge(const QJsonObject& answer)
{
    const JsonRecordReader in(answer, QStringLiteral("answer"));
    ReverseChallenge c;
    c.requestId = in.requiredText("requestId");
    c.pollToken = in.requiredText("pollToken");
    c.phone = in.requiredText("phone");
    const JsonRecordReader receiver(in.requiredObject("receiver"), QStringLiteral("receiver"));
    c.receiverPhone = receiver.requiredText("phone");
    // Taken as a raw value so that an absent or non-string operator falls back to mobilis instead
    // of failing the whole challenge.
    const QJsonValue op = receiver.value("operator");
    c.receiverOperator = operatorFromCode(op.isString() ? op.toString() : QString());
    c.code = in.requiredText("code");
    c.smsBody = in.requiredText("smsBody");
    const JsonRecordReader links(in.requiredObject("links"), QStringLiteral("links"));
    c.androidLink = links.requiredText("android");
    c.iosLink = links.requiredText("ios");
    c.smstoLink = links.requiredText("smsto");
    c.expiresAt = QDateTime::fromString(in.requiredText("expiresAt"), Qt::ISODateWithMs);
    // QDateTime::fromString reports bad text through an invalid date, not an exception, so it is
    // checked here.
    if (!c.expiresAt.isValid())
        throw ApiFormatError("answer member \"expiresAt\" is not an ISO-8601 time");
    const int poll = in.count("pollIntervalSeconds", 3);
    // Keeps polling within bounds: 0 becomes 2 s, 60 becomes 30 s, and an absent member stays at 3
    // s.
    c.pollInterval = std::chrono::seconds(std::clamp(poll, static_cast<int>(ReverseChallenge::minPollInterval.count()),
                                                     static_cast<int>(ReverseChallenge::maxPollInterval.count())));
    c.manualAfter = std::chrono::seconds(in.count("manualAfterSeconds", 120));
    c.failover = in.isTrue("failover");
    return c;
}

} // namespace

ReverseChallenge ReverseChallenge::fromJson(const QJsonObject& answer)
{
    return readRecord(u"reverse SMS challenge", readReverseChallenge, answer);
}

} // namespace velmora
