#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <chrono>

namespace velmora {

// The period of the invitations' refresh, which tests shorten by putting one among the services.
struct InvitePeriods
{
    std::chrono::milliseconds refresh;
};

// Customers and loyalty: the invite API of the run; for one restaurant the invitations controller
// (every user, refreshed every 30 seconds); the Customers tab showing the invite page, refreshed
// quietly each time it is selected; and the More entry "Invite your customers" for owners and
// managers.
FeatureEntry loyaltyFeature();

} // namespace velmora
