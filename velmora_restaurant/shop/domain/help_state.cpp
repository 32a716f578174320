/*
 * Reads the help page's state from one JSON object, leaving each request and the support contact
 * to their own types.
 */
#include "velmora_restaurant/shop/domain/help_state.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

HelpState HelpState::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("help requests")};
    HelpState state;
    const QJsonValue agent = reader.value("agent");
    if (!JsonRecordReader::isAbsent(agent)) {
        if (!agent.isObject())
            reader.fail("agent", "an object");
        state.hasAgent = true;
        // An agent without a name still counts as an agent, so hasAgent can be true with no
        // agentName.
        state.agentName = JsonRecordReader{agent.toObject(), QStringLiteral("agent")}.optionalText("name");
    }
    // One request without an id throws here and fails the whole state.
    for (const QJsonObject& request : reader.objects("requests"))
        state.requests.append(HelpRequest::fromJson(request));
    state.support = SupportContact::fromJson(reader.value("support"));
    return state;
}

} // namespace velmora
