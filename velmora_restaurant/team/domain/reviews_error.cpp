/*
 * Uses the shared shop mapping, with 403 and 404 as the forbidden statuses.
 */
#include "velmora_restaurant/team/domain/reviews_error.h"

namespace velmora {

ReviewsError mapReviewsError(const ApiException& error)
{
    return mapShopError(error, {403, 404});
}

} // namespace velmora
