#pragma once

#include "velmora_restaurant/shop/domain/help_request.h"
#include "velmora_restaurant/shop/domain/support_contact.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The restaurant's help requests, its agent and how to reach its support.
struct HelpState
{
    bool hasAgent{false};
    std::optional<QString> agentName;
    QList<HelpRequest> requests;
    SupportContact support;

    // "agent" must be an object or null and its "name" a text or null; "requests" a list of
    // objects (JsonReadError otherwise).
    static HelpState fromJson(const QJsonObject& json);
};

} // namespace velmora
