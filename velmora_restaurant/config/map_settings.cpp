/*
 * Builds the map tile address template from the API address, whose trailing slashes are cut so
 * that the join has just one.
 */
#include "velmora_restaurant/config/map_settings.h"

#include "velmora_restaurant/config/env.h"

namespace velmora {

QString MapSettings::tileUrl()
{
    QString base = Env::apiUrl();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/map-tiles/{z}/{x}/{y}.png");
}

} // namespace velmora
