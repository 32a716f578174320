#include "velmora_restaurant/team/domain/reviews_error.h"

#include "velmora_foundation/core/api/api_exception.h"

namespace velmora {

ReviewsError mapReviewsError(const ApiException& error)
{
    if (error.status() == 0)
        return ReviewsError::network;
    if (error.planLocked())
        return ReviewsError::planLocked;
    if (error.status() == 403 || error.status() == 404)
        return ReviewsError::forbidden;
    return ReviewsError::generic;
}

} // namespace velmora
