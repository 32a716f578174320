// Windows: the profile folder is USERPROFILE alone.
#include "velmora_foundation/core/platform/profile_folder.h"

namespace velmora {

std::span<const char* const> profileFolderVariables() noexcept
{
    static constexpr const char* names[] = {"USERPROFILE"};
    return names;
}

} // namespace velmora
