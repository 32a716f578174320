#pragma once

namespace velmora {

class ApiException;

// The failure of a shop-side request, shared by the controllers whose screens only tell a missing
// connection and a refusal apart from everything else.
enum class ShopError { none, network, forbidden, planLocked, generic };

// No answer (status 0) is `network`, the plan's refusal `planLocked`, any other 403 `forbidden`,
// any other status `generic`.
ShopError mapShopError(const ApiException& error);

} // namespace velmora
