/*
 * Turns a failed request into a MenuError; the plan lock is tested before the status switch, which
 * would otherwise report a locked 403 as forbidden.
 */
#include "velmora_restaurant/menu/domain/menu_error.h"

#include "velmora_foundation/core/api/api_exception.h"

namespace velmora {

MenuError mapMenuError(const ApiException& error)
{
    if (error.status() != 0 && error.planLocked())
        return MenuError::planLocked;
    switch (error.status()) {
    case 0:
        return MenuError::network;
    case 400:
        return MenuError::invalid;
    case 403:
        return MenuError::forbidden;
    case 404:
        return MenuError::notFound;
    default:
        return MenuError::generic;
    }
}

} // namespace velmora
