/*
 * Gathers the sound, notifier and wake lock behind one object that owns them, while the alert
 * memory is only referenced. The factory functions pick the concrete services; just the notifier
 * depends on the kind of run.
 */
#include "velmora_restaurant/orders/data/alert_platform.h"

#include "velmora_foundation/core/platform/asset_tone_sound.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/platform/no_notifier.h"
#include "velmora_foundation/core/platform/plugin_toast.h"
#include "velmora_foundation/core/platform/plugin_wake_lock.h"
#include "velmora_foundation/core/platform/windows_notifier.h"

namespace velmora {

// None of the three pointers may be null: the accessors dereference them without a check.
AlertPlatform::AlertPlatform(std::unique_ptr<AlertSound> sound, std::unique_ptr<BrowserNotifier> notifier,
                             std::unique_ptr<ScreenWakeLock> wakeLock, AlertMemory& memory)
    : m_sound{std::move(sound)}, m_notifier{std::move(notifier)}, m_wakeLock{std::move(wakeLock)}, m_memory{memory}
{
}

std::unique_ptr<BrowserNotifier> createBrowserNotifier()
{
    // Outside the Windows app callers still get a working object, so they need no null test.
    if (!isWindowsApp())
        return std::make_unique<NoNotifier>();
    return std::make_unique<WindowsNotifier>(std::make_unique<PluginToast>());
}

std::unique_ptr<AlertPlatform> realAlertPlatform(AlertMemory& memory)
{
    return std::make_unique<AlertPlatform>(std::make_unique<AssetToneSound>(), createBrowserNotifier(),
                                           std::make_unique<PluginWakeLock>(), memory);
}

} // namespace velmora
