#pragma once

#include <initializer_list>

namespace velmora {

class ApiException;

// The failure of a shop-side request, shared by the controllers whose screens only tell a missing
// connection and a refusal apart from everything else.
enum class ShopError { none, network, forbidden, planLocked, generic };

// No answer (status 0) is `network`, the plan's refusal `planLocked`, any other 403 `forbidden`,
// any other status `generic`.
ShopError mapShopError(const ApiException& error);
// The same, with every status of `forbidden` read as `forbidden` (an endpoint that also answers a
// 404, or a 400, for what this user may not see).
ShopError mapShopError(const ApiException& error, std::initializer_list<int> forbidden);

} // namespace velmora
