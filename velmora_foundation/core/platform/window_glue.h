#pragma once

// No Qt here: the Windows implementation (window_glue_win.cpp) includes this header and talks to
// user32 only.

#include <cstdint>

namespace velmora {

// The host program's top-level window, the one registered as "HOST_RUNNER_WIN32_WINDOW". The
// application logic runs inside it without owning it, so it looks it up on every call. All four
// run on the UI thread, return at once and never throw; when there is no such window they do
// nothing (and the first two give 0 and false).

// The native handle of the window (an HWND on Windows), or 0 when there is none.
std::uintptr_t appWindowHandle() noexcept;

// True only when the window exists, is the one the user is working in and is not minimised.
bool appWindowIsForeground() noexcept;

// Makes the caption and the taskbar button flash until the user brings the window forward.
void flashAppWindow() noexcept;

// Restores the window when it is minimised and asks to make it the foreground window.
void bringAppWindowToFront() noexcept;

} // namespace velmora
