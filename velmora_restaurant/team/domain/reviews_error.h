#pragma once

#include "velmora_foundation/core/api/shop_error.h"

namespace velmora {

// Why the last reviews load, next page or reply failed.
using ReviewsError = ShopError;

// No answer (status 0) is network; the plan's refusal planLocked; any other 403 or 404 forbidden;
// any other status generic.
ReviewsError mapReviewsError(const ApiException& error);

} // namespace velmora
