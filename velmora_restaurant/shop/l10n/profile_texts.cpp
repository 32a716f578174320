/*
 * Maps each error of a details request to one sentence in the reader's language.
 */
#include "velmora_restaurant/shop/l10n/profile_texts.h"

#include "velmora_foundation/core/text/common_words.h"

namespace velmora {

QString profileErrorText(QStringView languageCode, ProfileRequestError error)
{
    // Without a default label, compilers that warn about unhandled enumerators can point out a new
    // error that has no text yet.
    switch (error) {
    case ProfileRequestError::pending:
        return ProfileTexts::errorPending.pick(languageCode);
    case ProfileRequestError::noChanges:
        return ProfileTexts::errorNoChanges.pick(languageCode);
    case ProfileRequestError::phone:
        return ProfileTexts::errorPhone.pick(languageCode);
    case ProfileRequestError::invalid:
        return ProfileTexts::errorInvalid.pick(languageCode);
    case ProfileRequestError::forbidden:
        return ProfileTexts::errorForbidden.pick(languageCode);
    // The network text comes from the shared words, not from `ProfileTexts`, so editing it affects
    // other users of that word.
    case ProfileRequestError::network:
        return words::errorNetwork.pick(languageCode);
    case ProfileRequestError::none:
    case ProfileRequestError::generic:
        break;
    }
    return ProfileTexts::errorGeneric.pick(languageCode);
}

} // namespace velmora
