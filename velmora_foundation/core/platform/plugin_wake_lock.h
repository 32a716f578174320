#pragma once

#include "velmora_foundation/core/platform/screen_wake_lock.h"

#include <QObject>

namespace velmora {

// The display wake lock of the desktop (native_wake_lock.h: SetThreadExecutionState on Windows,
// an inhibition of org.freedesktop.ScreenSaver on the session bus elsewhere). Failures are logged
// and otherwise ignored. Does nothing while the test-run marker is set.
class PluginWakeLock final : public QObject, public ScreenWakeLock
{
    Q_OBJECT
    Q_DISABLE_COPY(PluginWakeLock)

public:
    explicit PluginWakeLock(QObject* parent = nullptr);
    // Releases a lock still held.
    ~PluginWakeLock() override;

    void enable() override;
    void disable() override;

    // Whether the display is meant to stay on.
    bool isEnabled() const { return m_wanted; }

private:
    bool m_wanted{false};
};

} // namespace velmora
