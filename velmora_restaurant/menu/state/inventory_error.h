#pragma once

namespace velmora {

class ApiException;

// Why the stock list could not be loaded or a change was not made.
enum class InventoryError { none, network, forbidden, planLocked, invalid, generic };

// No answer (status 0) is network; the plan's refusal planLocked; 400 invalid; any other 403 and
// 404 forbidden; any other status generic.
InventoryError mapInventoryError(const ApiException& error);

} // namespace velmora
