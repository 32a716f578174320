// The system colour scheme on every system but Windows (system_color_scheme_win.cpp reads the
// registry there).
#include "velmora_foundation/ui/theme/system_color_scheme.h"

namespace velmora {

SystemColorScheme systemColorScheme() noexcept
{
    return SystemColorScheme::unknown;
}

} // namespace velmora
