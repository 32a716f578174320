#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <chrono>

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kCustomersTab{"customers"};

// The period of the invitations' refresh, which tests shorten by putting one among the services.
struct InvitePeriods
{
    std::chrono::milliseconds refresh;
};

// Customers and loyalty: the invite and points APIs of the run; for one restaurant the invitations
// controller (every user, refreshed every 30 seconds for the home's life) and, for owners and
// managers, the points controller (refreshed once); the Customers tab showing the loyalty page, both
// controllers refreshed quietly each time it is selected; and the More entry for owners and managers,
// "Customers & loyalty" with the points, else "Invite your customers", which refreshes both before
// opening the page.
FeatureEntry loyaltyFeature();

} // namespace velmora
