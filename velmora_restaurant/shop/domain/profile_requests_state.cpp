/*
 * Decodes the values in force together with the change requests, and finds single requests by
 * scanning the list: the pending one by its id, the decided one by its position. Both lookups
 * return copies.
 */
#include "velmora_restaurant/shop/domain/profile_requests_state.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

std::optional<ProfileRequest> ProfileRequestsState::pending() const
{
    if (!pendingId)
        return std::nullopt;
    for (const ProfileRequest& request : requests) {
        if (request.id == *pendingId)
            return request;
    }
    return std::nullopt;
}

std::optional<ProfileRequest> ProfileRequestsState::lastDecided() const
{
    // The first match wins, so the result depends on the received order, which fromJson() keeps;
    // sorting the list would change the answer.
    for (const ProfileRequest& request : requests) {
        if (request.isDecided())
            return request;
    }
    return std::nullopt;
}

ProfileRequestsState ProfileRequestsState::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("profile requests")};
    ProfileRequestsState state;
    const QJsonValue current = reader.value("current");
    // Absent leaves the default values, while a present value of another type is reported as a
    // failure rather than read as empty.
    if (!JsonRecordReader::isAbsent(current)) {
        if (!current.isObject())
            reader.fail("current", "an object");
        state.current = ProfileValues::fromJson(current.toObject());
    }
    for (const QJsonObject& request : reader.objects("requests"))
        state.requests.append(ProfileRequest::fromJson(request));
    state.pendingId = reader.optionalText("pending");
    return state;
}

} // namespace velmora
