#include "velmora_foundation/core/images/image_error_text.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

namespace {

constexpr UiText kUnsupported{u"الصيغ المقبولة: JPEG أو PNG أو WEBP", u"Formats acceptés : JPEG, PNG ou WEBP",
                              u"Accepted formats: JPEG, PNG or WEBP"};
constexpr UiText kTooLarge{u"الصورة أكبر من 5 ميغابايت", u"La photo dépasse 5 Mo", u"Photo is larger than 5 MB"};
constexpr UiText kTooMany{u"بلغت الحد الأقصى لعدد الصور؛ احذف ما لا تحتاجه", u"Nombre maximal de photos atteint",
                          u"Maximum number of photos reached"};
constexpr UiText kNetworkTrouble{u"تعذّر الاتصال بالخادم. تأكد أنه يعمل.",
                                 u"Impossible de joindre le serveur. Vérifiez qu'il est démarré.",
                                 u"Cannot reach the server. Make sure it is running."};
constexpr UiText kForbidden{u"ليست لك صلاحية هذا الإجراء.", u"Vous n'avez pas le droit d'effectuer cette action.",
                            u"You are not allowed to do this."};
constexpr UiText kUnexpected{u"حدث خطأ غير متوقع.", u"Une erreur inattendue est survenue.",
                             u"An unexpected error occurred."};

const UiText& textOf(ImageError error)
{
    switch (error) {
    case ImageError::unsupported:
        return kUnsupported;
    case ImageError::tooLarge:
        return kTooLarge;
    case ImageError::tooMany:
        return kTooMany;
    case ImageError::network:
        return kNetworkTrouble;
    case ImageError::forbidden:
        return kForbidden;
    case ImageError::generic:
    case ImageError::none:
        break;
    }
    return kUnexpected;
}

} // namespace

QString imageErrorText(const AppL10n& l10n, ImageError error)
{
    return l10n.text(textOf(error));
}

} // namespace velmora
