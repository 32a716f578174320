#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The names of the reasons an order's line is removed or reduced, and of the reasons an order is
// rejected; "Other reason" is the shared word.
namespace reason_texts {
inline constexpr UiText adjustOutOfStock{u"نفد الصنف", u"Article épuisé", u"Item out of stock"};
inline constexpr UiText adjustUnavailable{u"غير متوفر الآن", u"Indisponible maintenant", u"Unavailable right now"};
inline constexpr UiText rejectClosed{u"مغلق الآن", u"Fermé en ce moment", u"Closed right now"};
inline constexpr UiText rejectOutOfStock{u"نفد صنف", u"Article épuisé", u"Item out of stock"};
inline constexpr UiText rejectBusy{u"ضغط كبير", u"Forte affluence", u"Very busy"};
} // namespace reason_texts

} // namespace velmora
