#pragma once

#include "velmora_restaurant/counter/domain/pos_order.h"

#include <QString>

namespace velmora {

class PosStrings;

// "Order #12 · Table 5" for a table order, "Order #12 · Amina" for another with a call-out name,
// "Order #12" otherwise.
QString posOrderTitle(const PosStrings& strings, const PosOrder& order);

} // namespace velmora
