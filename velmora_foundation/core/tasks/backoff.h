#pragma once

#include <chrono>

namespace velmora {

// Waits that grow while failures follow one another: `first` after the first failure, twice the
// wait before after each further one, and never longer than `longest`. The caller counts the
// failures and starts again from none after a success.
struct Backoff
{
    std::chrono::milliseconds first;
    std::chrono::milliseconds longest;

    // The wait after `failures` failures in a row; `first` for one failure or none.
    std::chrono::milliseconds after(int failures) const;
};

} // namespace velmora
