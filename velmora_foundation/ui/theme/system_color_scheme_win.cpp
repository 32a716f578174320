// Windows implementation of the system colour scheme: the registry, no Qt.
#include "velmora_foundation/ui/theme/system_color_scheme.h"

#include <windows.h>

namespace velmora {

SystemColorScheme systemColorScheme() noexcept
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return SystemColorScheme::unknown; // older Windows without the setting: light, by the palette
    return value == 0 ? SystemColorScheme::dark : SystemColorScheme::light;
}

} // namespace velmora
