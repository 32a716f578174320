#pragma once

#include <functional>

class QWidget;

namespace velmora {

// What the counter needs of the kitchen, given by the kitchen display when this restaurant has one.
struct KitchenLink
{
    // The kitchen works from printed tickets: every sale prints its kitchen ticket.
    std::function<bool()> printOnly;
    // Opens the counter and kitchen settings over `from`.
    std::function<void(QWidget* from)> openSettings;
};

} // namespace velmora
