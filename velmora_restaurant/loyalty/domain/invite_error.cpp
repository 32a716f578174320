#include "velmora_restaurant/loyalty/domain/invite_error.h"

#include "velmora_foundation/core/api/api_exception.h"

namespace velmora {

InviteError mapInviteError(const ApiException& error)
{
    if (error.status() != 0 && error.planLocked())
        return InviteError::planLocked;
    switch (error.status()) {
    case 0:
        return InviteError::network;
    case 400:
    case 403:
    case 404:
        return InviteError::forbidden;
    default:
        return InviteError::generic;
    }
}

} // namespace velmora
