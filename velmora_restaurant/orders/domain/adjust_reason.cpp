#include "velmora_restaurant/orders/domain/adjust_reason.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/orders/l10n/reason_texts.h"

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
    switch (reason) {
    case AdjustReason::outOfStock:
        return reason_texts::adjustOutOfStock.pick(languageCode);
    case AdjustReason::unavailable:
        return reason_texts::adjustUnavailable.pick(languageCode);
    case AdjustReason::other:
        return words::otherReason.pick(languageCode);
    }
    return {};
}

} // namespace velmora
