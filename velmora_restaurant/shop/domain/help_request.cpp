/*
 * Holds the list of help topics and reads a single help request from JSON.
 */
#include "velmora_restaurant/shop/domain/help_request.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

const QStringList& HelpRequest::topics()
{
    // Built at the first call and kept, so the returned reference stays good after the call.
    static const QStringList codes{QStringLiteral("MENU"),    QStringLiteral("DOCUMENTS"), QStringLiteral("ACCOUNT"),
                                   QStringLiteral("BALANCE"), QStringLiteral("ORDERS"),    QStringLiteral("OTHER")};
    return codes;
}

HelpRequest HelpRequest::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("help request")};
    HelpRequest request;
    // Only a missing id fails the request; a missing status reads as OPEN, so isOpen() is then
    // true.
    request.id = reader.requiredText("id");
    request.topic = reader.text("topic", otherTopic.toString());
    request.message = reader.text("message", QString());
    request.status = reader.text("status", openStatus.toString());
    request.response = reader.optionalText("response");
    request.createdAt = reader.checkedTime("createdAt");
    return request;
}

} // namespace velmora
