/*
 * Gives each rejection reason its code and its translated label from a single table, so the three
 * lookups below share the same rows.
 */
#include "velmora_restaurant/orders/domain/reject_reason.h"

#include "velmora_foundation/core/json/coded_choice.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_restaurant/orders/l10n/reason_texts.h"

namespace velmora {

namespace {
// Each row holds the address of its text, so that text must be an object that lives as long as the
// program. Here `other` is a real choice with the code "OTHER", unlike the `other` of OrderType.
constexpr CodedChoice<RejectReason> kChoices[]{
    {RejectReason::closed, u"CLOSED", &reason_texts::rejectClosed},
    {RejectReason::outOfStock, u"OUT_OF_STOCK", &reason_texts::rejectOutOfStock},
    {RejectReason::busy, u"BUSY", &reason_texts::rejectBusy},
    {RejectReason::other, u"OTHER", &words::otherReason},
};
} // namespace

QString toCode(RejectReason reason)
{
    // RejectChoice::toBody sends this code as "reasonCode".
    return codeIn<RejectReason>(kChoices, reason);
}

template <> std::optional<RejectReason> fromCode<RejectReason>(QStringView code)
{
    return valueIn<RejectReason>(kChoices, code);
}

QString label(RejectReason reason, QStringView languageCode)
{
    return nameIn<RejectReason>(kChoices, reason, languageCode);
}

} // namespace velmora
