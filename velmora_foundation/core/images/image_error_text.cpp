/*
 * Turns an ImageError into a sentence in the user's language. textOf picks a text, either one of
 * the three-language constants here or one shared through the common words, and imageErrorText has
 * AppL10n resolve it.
 */
#include "velmora_foundation/core/images/image_error_text.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

namespace {

constexpr UiText kUnsupported{u"الصيغ المقبولة: JPEG أو PNG أو WEBP", u"Formats acceptés : JPEG, PNG ou WEBP",
                              u"Accepted formats: JPEG, PNG or WEBP"};
// The size is written out in each language, so a changed limit has to be changed in all three.
constexpr UiText kTooLarge{u"الصورة أكبر من 5 ميغابايت", u"La photo dépasse 5 Mo", u"Photo is larger than 5 MB"};
constexpr UiText kTooMany{u"بلغت الحد الأقصى لعدد الصور؛ احذف ما لا تحتاجه", u"Nombre maximal de photos atteint",
                          u"Maximum number of photos reached"};

const UiText& textOf(ImageError error)
{
    // With no default branch, the compiler can warn when a new error is not handled here; at run
    // time it would get the unexpected-error text.
    switch (error) {
    case ImageError::unsupported:
        return kUnsupported;
    case ImageError::tooLarge:
        return kTooLarge;
    case ImageError::tooMany:
        return kTooMany;
    case ImageError::unreadable:
        return words::pictureUnreadable;
    case ImageError::network:
        return words::errorNetwork;
    case ImageError::forbidden:
        return words::errorForbidden;
    case ImageError::generic:
    case ImageError::none:
        break;
    }
    return words::errorUnexpected;
}

} // namespace

QString imageErrorText(const AppL10n& l10n, ImageError error)
{
    return l10n.text(textOf(error));
}

} // namespace velmora
