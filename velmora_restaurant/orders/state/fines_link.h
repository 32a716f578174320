#pragma once

#include <functional>

class QWidget;

namespace velmora {

// The restaurant's fines, which a missed order's details lead to, lent to the order board by the
// plans, which stand above the orders.
struct FinesLink
{
    // Opens the fines over `from`.
    std::function<void(QWidget* from)> open;
};

} // namespace velmora
