#pragma once

namespace velmora {

class ApiException;

// Why the last reviews load, next page or reply failed.
enum class ReviewsError { none, network, forbidden, planLocked, generic };

// No answer (status 0) is network; the plan's refusal planLocked; any other 403 or 404 forbidden;
// any other status generic.
ReviewsError mapReviewsError(const ApiException& error);

} // namespace velmora
