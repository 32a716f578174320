/*
 * Writes one line of the customer display as a JSON object, keeping its total in minor units.
 */
#include "velmora_restaurant/counter/domain/display_line.h"

namespace velmora {

QJsonObject DisplayLine::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("quantity"), quantity},
                       {QStringLiteral("totalMinor"), totalMinor}};
}

} // namespace velmora
