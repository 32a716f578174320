#pragma once

// No Qt here: profile_folder_win.cpp includes this header.

#include <span>

namespace velmora {

// The environment variables that may name the user's profile folder, in the order they are
// tried: USERPROFILE on Windows; elsewhere USERPROFILE, then HOME.
std::span<const char* const> profileFolderVariables() noexcept;

} // namespace velmora
