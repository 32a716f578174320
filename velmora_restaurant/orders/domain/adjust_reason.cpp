#include "velmora_restaurant/orders/domain/adjust_reason.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

QString toCode(AdjustReason reason)
{
    switch (reason) {
    case AdjustReason::outOfStock:
        return QStringLiteral("OUT_OF_STOCK");
    case AdjustReason::unavailable:
        return QStringLiteral("UNAVAILABLE");
    case AdjustReason::other:
        return QStringLiteral("OTHER");
    }
    return {};
}

template <> std::optional<AdjustReason> fromCode<AdjustReason>(QStringView code)
{
    return detail::findByCode(code, {AdjustReason::outOfStock, AdjustReason::unavailable, AdjustReason::other});
}

QString label(AdjustReason reason, QStringView languageCode)
{
    static constexpr UiText kOutOfStock{u"نفد الصنف", u"Article épuisé", u"Item out of stock"};
    static constexpr UiText kUnavailable{u"غير متوفر الآن", u"Indisponible maintenant", u"Unavailable right now"};
    switch (reason) {
    case AdjustReason::outOfStock:
        return kOutOfStock.pick(languageCode);
    case AdjustReason::unavailable:
        return kUnavailable.pick(languageCode);
    case AdjustReason::other:
        return words::otherReason.pick(languageCode);
    }
    return {};
}

} // namespace velmora
