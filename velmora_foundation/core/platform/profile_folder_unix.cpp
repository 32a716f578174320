// Every system but Windows: USERPROFILE when someone set it, else the home folder.
#include "velmora_foundation/core/platform/profile_folder.h"

namespace velmora {

std::span<const char* const> profileFolderVariables() noexcept
{
    static constexpr const char* names[] = {"USERPROFILE", "HOME"};
    return names;
}

} // namespace velmora
