#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>

namespace velmora {

// One line of a counter order as the platform answers it.
struct PosLine
{
    // The line id that a payment split by items names.
    qint64 id{0};
    LocalizedText name;
    qint64 quantity{0};
    qint64 totalMinor{0};
    // The kitchen round in which the line was sent: 1 for a tab's first sending, more for additions.
    qint64 round{1};

    // Throws JsonReadError when "optionIds" is not a list or "note", "station" or "kdsStatus" is
    // neither a text nor null.
    static PosLine fromJson(const QJsonObject& json);

    friend bool operator==(const PosLine&, const PosLine&) = default;
};

} // namespace velmora
