#pragma once

namespace velmora {

class ApiException;

// The failure of a shop-side request, shared by the controllers whose screens only tell a missing
// connection and a refusal apart from everything else.
enum class ShopError { none, network, forbidden, generic };

// No answer (status 0) is `network`, 403 `forbidden`, any other status `generic`.
ShopError mapShopError(const ApiException& error);

} // namespace velmora
