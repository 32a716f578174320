#pragma once

#include "velmora_restaurant/shop/domain/profile_request.h"
#include "velmora_restaurant/shop/domain/profile_values.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The restaurant's details in force and its change requests, in the platform's order.
struct ProfileRequestsState
{
    ProfileValues current;
    QList<ProfileRequest> requests;
    // The id of the request that awaits a decision.
    std::optional<QString> pendingId;

    // The request named by the pending id, when the list holds it.
    std::optional<ProfileRequest> pending() const;
    // The first approved or declined request of the list; pending and cancelled ones are passed over.
    std::optional<ProfileRequest> lastDecided() const;

    // A missing "current" reads as no values; "requests" must be a list of objects and "pending"
    // a text or null (JsonReadError otherwise).
    static ProfileRequestsState fromJson(const QJsonObject& json);
};

} // namespace velmora
