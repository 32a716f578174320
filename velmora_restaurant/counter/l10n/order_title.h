#pragma once

#include <QString>

namespace velmora {

class PosStrings;
struct PosOrder;

// "Order #12 · Table 4" for a table order, "Order #12 · Yacine" for another with a guest name,
// else "Order #12"; the number is kept left to right.
QString orderTitle(const PosStrings& strings, const PosOrder& order);

} // namespace velmora
