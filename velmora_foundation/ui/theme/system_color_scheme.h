#pragma once

// No Qt here: the Windows implementation (system_color_scheme_win.cpp) includes this header and
// reads the registry only.

namespace velmora {

// The light or dark choice the user made in the system's own settings.
enum class SystemColorScheme { unknown, light, dark };

// Windows: the current user's "AppsUseLightTheme" setting. Elsewhere the system keeps no such
// setting that we can read, and unknown tells the caller to judge by the system's palette.
// Returns at once and never throws.
SystemColorScheme systemColorScheme() noexcept;

} // namespace velmora
