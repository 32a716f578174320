#pragma once

// No Qt here: wake_lock_win.cpp includes this header and talks to kernel32 only.

namespace velmora::native {

// Asks Windows to keep the display (and the machine) awake, or lets it sleep again. False when the
// call failed.
bool setDisplayRequired(bool required) noexcept;

} // namespace velmora::native
