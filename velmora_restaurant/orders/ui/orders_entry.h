#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kOrdersTab{"orders"};

// The orders' side that joins once the restaurant is known: the order history, the printing of
// accepted orders, and the alert settings and history entries of the More page. The session's
// orders and alert controllers must be in the session before it starts. (The live board itself is
// the home's own page.)
FeatureEntry ordersFeature();

} // namespace velmora
