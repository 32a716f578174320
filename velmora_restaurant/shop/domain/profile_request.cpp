/*
 * Reads one change request from JSON, demanding its id, collecting the requested texts by key and
 * mapping the status code to its enum.
 */
#include "velmora_restaurant/shop/domain/profile_request.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

namespace {

// An empty optional equals none of the codes, so a missing status falls through to pending just as
// an unknown one does.
ProfileRequestStatus statusOf(const std::optional<QString>& code)
{
    if (code == u"APPROVED")
        return ProfileRequestStatus::approved;
    if (code == u"REJECTED")
        return ProfileRequestStatus::rejected;
    if (code == u"CANCELLED")
        return ProfileRequestStatus::cancelled;
    return ProfileRequestStatus::pending;
}

} // namespace

ProfileRequest ProfileRequest::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("profile request")};
    ProfileRequest request;
    request.id = reader.requiredText("id");
    // toObject() gives an empty object for a missing value or another type, so the loop then adds
    // nothing and no error is raised.
    const QJsonObject changes = reader.value("changes").toObject();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isString())
            request.changes.insert(it.key(), it.value().toString());
    }
    request.status = statusOf(reader.optionalText("status"));
    request.reviewReason = reader.optionalText("reviewReason");
    return request;
}

} // namespace velmora
