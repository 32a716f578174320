/*
 * Translates adjust reasons to their codes, back from codes, and to a label in a given language,
 * with all three functions searching the same table.
 */
#include "velmora_restaurant/orders/domain/adjust_reason.h"

#include "velmora_foundation/core/json/coded_choice.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_restaurant/orders/l10n/reason_texts.h"

namespace velmora {

namespace {
// The header's kAdjustReasons lists the same reasons and codes without label functions, so a new
// reason or a changed code has to be entered in both.
constexpr CodedChoice<AdjustReason> kChoices[]{
    {AdjustReason::outOfStock, u"OUT_OF_STOCK", &reason_texts::adjustOutOfStock},
    {AdjustReason::unavailable, u"UNAVAILABLE", &reason_texts::adjustUnavailable},
    {AdjustReason::other, u"OTHER", &words::otherReason},
};
} // namespace

QString toCode(AdjustReason reason)
{
    return codeIn<AdjustReason>(kChoices, reason);
}

template <> std::optional<AdjustReason> fromCode<AdjustReason>(QStringView code)
{
    return valueIn<AdjustReason>(kChoices, code);
}

QString label(AdjustReason reason, QStringView languageCode)
{
    return nameIn<AdjustReason>(kChoices, reason, languageCode);
}

} // namespace velmora
