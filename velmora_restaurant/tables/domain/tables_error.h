#pragma once

namespace velmora {

class ApiException;

// Why the last tables action or first load failed.
enum class TablesError { none, network, forbidden, planLocked, exists, inUse, inProgress, generic };

// No answer: network; the plan's refusal: planLocked; any other 403 or 404: forbidden; then by the
// platform's code ("TABLE_EXISTS", "TABLE_IN_USE", "ORDERS_IN_PROGRESS"); anything else: generic.
TablesError mapTablesError(const ApiException& error);

} // namespace velmora
