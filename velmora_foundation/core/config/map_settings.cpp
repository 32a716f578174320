/*
 * Builds the map tile address from Env's current API base URL, leaving {z}, {x} and {y} as literal
 * placeholders.
 */
#include "velmora_foundation/core/config/map_settings.h"

#include "velmora_foundation/core/config/env.h"

namespace velmora {

QString MapSettings::tileUrl()
{
    QString base = Env::apiUrl();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/map-tiles/{z}/{x}/{y}.png");
}

} // namespace velmora
