#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::loyalty_texts {

// The customers and loyalty page: its first two segments (the third is the rewards package's own
// "Rewards") and its More entry when the restaurant's points are shown beside the invitations.
inline constexpr UiText tabInvite{u"ادعُ زبائنك", u"Invitez vos clients", u"Invite customers"};
inline constexpr UiText tabPoints{u"نقاطي", u"Mes points", u"My points"};
inline constexpr UiText moreEntry{u"الزبائن والولاء", u"Clients et fidélité", u"Customers & loyalty"};

} // namespace velmora::loyalty_texts
