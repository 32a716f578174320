/*
 * Pairs each listed reason with its text in Arabic, French and English, and publishes the two
 * tables through kNamesOf, so that they can be found from the enum type alone. The texts come
 * first, the tables point to them, and the specialisations at the end point to the tables.
 */
#pragma once

#include "velmora_foundation/core/text/choice_names.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/orders/domain/adjust_reason.h"
#include "velmora_restaurant/orders/domain/reject_reason.h"

namespace velmora {

// The names of the reasons an order's line is removed or reduced, and of the reasons an order is
// rejected; "Other reason" is the shared word.
namespace reason_texts {
inline constexpr UiText adjustOutOfStock{u"نفد الصنف", u"Article épuisé", u"Item out of stock"};
inline constexpr UiText adjustUnavailable{u"غير متوفر الآن", u"Indisponible maintenant", u"Unavailable right now"};
inline constexpr UiText rejectClosed{u"مغلق الآن", u"Fermé en ce moment", u"Closed right now"};
// The French and English match adjustOutOfStock, but the Arabic says "an item" and not "the item",
// so sharing one text would change the Arabic.
inline constexpr UiText rejectOutOfStock{u"نفد صنف", u"Article épuisé", u"Item out of stock"};
inline constexpr UiText rejectBusy{u"ضغط كبير", u"Forte affluence", u"Very busy"};

// The entries hold addresses, so the texts must be objects that last as long as the table. The
// compiler does not ask for a row when the enum gains a value; it has to be added by hand.
inline constexpr NamedChoice<AdjustReason> adjustReasons[]{{AdjustReason::outOfStock, &adjustOutOfStock},
                                                           {AdjustReason::unavailable, &adjustUnavailable},
                                                           {AdjustReason::other, &words::otherReason}};
inline constexpr NamedChoice<RejectReason> rejectReasons[]{{RejectReason::closed, &rejectClosed},
                                                           {RejectReason::outOfStock, &rejectOutOfStock},
                                                           {RejectReason::busy, &rejectBusy},
                                                           {RejectReason::other, &words::otherReason}};
} // namespace reason_texts

// The span does not copy the array. A specialisation must be declared before its first use, so
// code that wants these names has to include this header.
template <>
inline constexpr std::span<const NamedChoice<AdjustReason>> kNamesOf<AdjustReason>{reason_texts::adjustReasons};
template <>
inline constexpr std::span<const NamedChoice<RejectReason>> kNamesOf<RejectReason>{reason_texts::rejectReasons};

} // namespace velmora
