/*
 * Reads the names, address and phone from JSON; a missing Arabic name becomes an empty text, while
 * the others stay none.
 */
#include "velmora_restaurant/shop/domain/profile_values.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

ProfileValues ProfileValues::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("profile values")};
    // The values go in by position, so they must follow the order in which the members are
    // declared.
    return ProfileValues{reader.text("displayName", QString()), reader.optionalText("displayNameFr"),
                         reader.optionalText("displayNameEn"), reader.optionalText("address"),
                         reader.optionalText("phone")};
}

} // namespace velmora
