/*
 * Sorts a failed invite request into an InviteError by giving mapShopError the statuses 400, 403
 * and 404.
 */
#include "velmora_restaurant/loyalty/domain/invite_error.h"

namespace velmora {

InviteError mapInviteError(const ApiException& error)
{
    return mapShopError(error, {400, 403, 404});
}

} // namespace velmora
