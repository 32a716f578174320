#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QString>

namespace velmora {

// A menu item with the kitchen station that prepares it.
struct StationItem
{
    QString id;
    LocalizedText names;
    QString category;
    QString station{QStringLiteral("HOT")};

    // Throws JsonReadError when "category" or "station" is neither a text nor null.
    static StationItem fromJson(const QJsonObject& json);

    friend bool operator==(const StationItem&, const StationItem&) = default;
};

} // namespace velmora
