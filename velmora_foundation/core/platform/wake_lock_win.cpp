// Windows only: the display wake lock through the thread execution state.
#include "velmora_foundation/core/platform/native_wake_lock.h"

#include <windows.h>

namespace velmora::native {

bool setDisplayRequired(bool required) noexcept
{
    // ES_CONTINUOUS keeps the state until the next call; without the other flags it clears them.
    const EXECUTION_STATE wanted =
        required ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) : ES_CONTINUOUS;
    return SetThreadExecutionState(wanted) != 0;
}

} // namespace velmora::native
