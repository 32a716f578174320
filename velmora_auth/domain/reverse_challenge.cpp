#include "velmora_auth/domain/reverse_challenge.h"

#include "velmora_auth/domain/json_fields.h"
#include "velmora_foundation/core/api/api_exception.h"

#include <algorithm>

namespace velmora {

ReverseChallenge ReverseChallenge::fromJson(const QJsonObject& answer)
{
    ReverseChallenge c;
    c.requestId = requiredText(answer, "requestId");
    c.pollToken = requiredText(answer, "pollToken");
    c.phone = requiredText(answer, "phone");
    const QJsonObject receiver = requiredObject(answer, "receiver");
    c.receiverPhone = requiredText(receiver, "phone");
    const QJsonValue op = receiver.value("operator");
    c.receiverOperator = operatorFromCode(op.isString() ? op.toString() : QString());
    c.code = requiredText(answer, "code");
    c.smsBody = requiredText(answer, "smsBody");
    const QJsonObject links = requiredObject(answer, "links");
    c.androidLink = requiredText(links, "android");
    c.iosLink = requiredText(links, "ios");
    c.smstoLink = requiredText(links, "smsto");
    c.expiresAt = QDateTime::fromString(requiredText(answer, "expiresAt"), Qt::ISODateWithMs);
    if (!c.expiresAt.isValid())
        throw ApiFormatError("answer member \"expiresAt\" is not an ISO-8601 time");
    const int poll = wholeNumber(answer, "pollIntervalSeconds", 3);
    c.pollInterval = std::chrono::seconds(
        std::clamp(poll, static_cast<int>(minPollInterval.count()), static_cast<int>(maxPollInterval.count())));
    c.manualAfter = std::chrono::seconds(wholeNumber(answer, "manualAfterSeconds", 120));
    c.failover = isJsonTrue(answer, "failover");
    return c;
}

} // namespace velmora
