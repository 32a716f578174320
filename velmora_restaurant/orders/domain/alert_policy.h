#pragma once

#include <chrono>

namespace velmora {

// The timing of the new-order ringing: the loud tone every `repeat` while an order is younger than
// `window`, then the reminder tone every `reminderEvery`.
struct AlertPolicy
{
    std::chrono::seconds repeat{12};
    std::chrono::seconds window{120};
    std::chrono::seconds reminderEvery{60};

    bool operator==(const AlertPolicy&) const = default;
};

} // namespace velmora
