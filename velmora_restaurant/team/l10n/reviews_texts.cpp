/*
 * Chooses the sentence for a reviews error from the words shared across the program, in the
 * language asked for.
 */
#include "velmora_restaurant/team/l10n/reviews_texts.h"

#include "velmora_foundation/core/text/common_words.h"

namespace velmora {

QString reviewsErrorText(QStringView languageCode, ReviewsError error)
{
    switch (error) {
    case ReviewsError::none:
        return {};
    case ReviewsError::network:
        return words::errorNetwork.pick(languageCode);
    case ReviewsError::forbidden:
        return words::errorForbidden.pick(languageCode);
    case ReviewsError::planLocked:
        return words::errorPlanLocked.pick(languageCode);
    // Leaves the switch for the unexpected-error text, which also serves a value outside the enum;
    // `none` has returned empty before.
    case ReviewsError::generic:
        break;
    }
    return words::errorUnexpected.pick(languageCode);
}

} // namespace velmora
