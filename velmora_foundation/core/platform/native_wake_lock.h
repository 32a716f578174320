#pragma once

// No Qt here: wake_lock_win.cpp includes this header and talks to kernel32 only.

namespace velmora::native {

// Asks the system to keep the display (and the machine) awake, or lets it sleep again. Windows
// sets the thread execution state; elsewhere the screen saver of the session bus is inhibited,
// which answers later: a refusal then is logged, and a lock granted after it was let go is
// released at once. False when the request was refused on the spot. Runs on the UI thread.
bool setDisplayRequired(bool required) noexcept;

} // namespace velmora::native
