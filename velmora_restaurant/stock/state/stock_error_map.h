#pragma once

#include "velmora_restaurant/stock/domain/stock_codes.h"

namespace velmora {

class ApiException;

// The StockError of a platform failure: no answer is network; the plan's refusal planLocked; then
// by its status: 400 and 409 invalid values; 403 and 404 forbidden; any other generic.
StockError mapStockError(const ApiException& failure);

} // namespace velmora
