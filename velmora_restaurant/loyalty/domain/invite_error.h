#pragma once

#include "velmora_foundation/core/api/shop_error.h"

namespace velmora {

// Why the invite code could not be loaded.
using InviteError = ShopError;

// No answer (status 0) is network; the plan's refusal planLocked; any other 400, 403 and 404
// forbidden; any other status generic.
InviteError mapInviteError(const ApiException& error);

} // namespace velmora
