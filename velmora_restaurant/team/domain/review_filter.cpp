/*
 * Turns a review filter into its wire code; `all` leaves the switch and shares the final return
 * with any value outside the enum.
 */
#include "velmora_restaurant/team/domain/review_filter.h"

namespace velmora {

QString toCode(ReviewFilter filter)
{
    switch (filter) {
    case ReviewFilter::unanswered:
        return QStringLiteral("unanswered");
    case ReviewFilter::low:
        return QStringLiteral("low");
    case ReviewFilter::all:
        break;
    }
    return QStringLiteral("all");
}

} // namespace velmora
