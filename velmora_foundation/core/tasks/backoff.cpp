#include "velmora_foundation/core/tasks/backoff.h"

#include <algorithm>

namespace velmora {

std::chrono::milliseconds Backoff::after(int failures) const
{
    std::chrono::milliseconds wait = first;
    // Doubled only while under the cap: no count of failures can overflow it.
    for (int failure = 1; failure < failures && wait < longest; ++failure)
        wait *= 2;
    return std::min(wait, longest);
}

} // namespace velmora
