#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::loyalty_texts {

// The customers and loyalty page: its three segments (the third holds the rewards package's page) and
// its More entry when the restaurant's points are shown beside the invitations.
inline constexpr UiText tabInvite{u"ادعُ زبائنك", u"Invitez vos clients", u"Invite customers"};
inline constexpr UiText tabPoints{u"نقاطي", u"Mes points", u"My points"};
inline constexpr UiText tabRewards{u"المكافآت", u"Récompenses", u"Rewards"};
inline constexpr UiText moreEntry{u"الزبائن والولاء", u"Clients et fidélité", u"Customers & loyalty"};

} // namespace velmora::loyalty_texts
