/*
 * Reads and writes a size through the option's code, so a change to the option's JSON shape or
 * checks changes sizes too.
 */
#include "velmora_restaurant/menu/domain/menu_size.h"

#include "velmora_restaurant/menu/domain/menu_option.h"

namespace velmora {

MenuSize MenuSize::fromJson(const QJsonObject& json)
{
    const MenuOption read = MenuOption::fromJson(json);
    return {read.id, read.name, read.priceMinor};
}

QJsonObject MenuSize::toJson() const
{
    return pricedChoiceJson(id, name, priceMinor);
}

} // namespace velmora
