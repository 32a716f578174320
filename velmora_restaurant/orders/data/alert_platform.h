#pragma once

#include "velmora_foundation/core/platform/alert_sound.h"
#include "velmora_foundation/core/platform/browser_notifier.h"
#include "velmora_foundation/core/platform/screen_wake_lock.h"

#include <memory>

namespace velmora {

class AlertMemory;

// The machine services behind the alerts, built once at start-up and handed to each home.
// `memory` is the run's alert memory, owned by whoever opened it and outliving this.
class AlertPlatform
{
public:
    AlertPlatform(std::unique_ptr<AlertSound> sound, std::unique_ptr<BrowserNotifier> notifier,
                  std::unique_ptr<ScreenWakeLock> wakeLock, AlertMemory& memory);

    AlertSound& sound() const { return *m_sound; }
    BrowserNotifier& notifier() const { return *m_notifier; }
    ScreenWakeLock& wakeLock() const { return *m_wakeLock; }
    AlertMemory& memory() const { return m_memory; }

private:
    std::unique_ptr<AlertSound> m_sound;
    std::unique_ptr<BrowserNotifier> m_notifier;
    std::unique_ptr<ScreenWakeLock> m_wakeLock;
    AlertMemory& m_memory;
};

// The notifier of the run: toasts and the window flash, or an inert one while the test-run marker
// is set.
std::unique_ptr<BrowserNotifier> createBrowserNotifier();

// The alert platform of the run: the packaged tones through the audio plug-in (new-order file
// "new_order"), the notifier of createBrowserNotifier, the plug-in wake lock and `memory`.
std::unique_ptr<AlertPlatform> realAlertPlatform(AlertMemory& memory);

} // namespace velmora
