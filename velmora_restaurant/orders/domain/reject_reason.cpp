#include "velmora_restaurant/orders/domain/reject_reason.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

QString toCode(RejectReason reason)
{
    switch (reason) {
    case RejectReason::closed:
        return QStringLiteral("CLOSED");
    case RejectReason::outOfStock:
        return QStringLiteral("OUT_OF_STOCK");
    case RejectReason::busy:
        return QStringLiteral("BUSY");
    case RejectReason::other:
        return QStringLiteral("OTHER");
    }
    return {};
}

template <> std::optional<RejectReason> fromCode<RejectReason>(QStringView code)
{
    return detail::findByCode(
        code, {RejectReason::closed, RejectReason::outOfStock, RejectReason::busy, RejectReason::other});
}

QString label(RejectReason reason, QStringView languageCode)
{
    static constexpr UiText kClosed{u"مغلق الآن", u"Fermé en ce moment", u"Closed right now"};
    static constexpr UiText kOutOfStock{u"نفد صنف", u"Article épuisé", u"Item out of stock"};
    static constexpr UiText kBusy{u"ضغط كبير", u"Forte affluence", u"Very busy"};
    switch (reason) {
    case RejectReason::closed:
        return kClosed.pick(languageCode);
    case RejectReason::outOfStock:
        return kOutOfStock.pick(languageCode);
    case RejectReason::busy:
        return kBusy.pick(languageCode);
    case RejectReason::other:
        return words::otherReason.pick(languageCode);
    }
    return {};
}

} // namespace velmora
