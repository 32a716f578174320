/*
 * Answers unknown off Windows, leaving the choice to the caller.
 */
#include "velmora_foundation/ui/theme/system_color_scheme.h"

#if !defined(_WIN32)

namespace velmora {

SystemColorScheme systemColorScheme() noexcept
{
    return SystemColorScheme::unknown;
}

} // namespace velmora

#endif
