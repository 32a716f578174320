#include "velmora_restaurant/orders/domain/reject_reason.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/orders/l10n/reason_texts.h"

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
    switch (reason) {
    case RejectReason::closed:
        return reason_texts::rejectClosed.pick(languageCode);
    case RejectReason::outOfStock:
        return reason_texts::rejectOutOfStock.pick(languageCode);
    case RejectReason::busy:
        return reason_texts::rejectBusy.pick(languageCode);
    case RejectReason::other:
        return words::otherReason.pick(languageCode);
    }
    return {};
}

} // namespace velmora
