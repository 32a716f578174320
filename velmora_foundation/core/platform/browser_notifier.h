#pragma once

#include <QString>

namespace velmora {

// Desktop notifications for alerts: a toast and a flashing taskbar button.
class BrowserNotifier
{
public:
    virtual ~BrowserNotifier() = default;

    // "granted", "denied", "unsupported" or "default".
    virtual QString permission() const = 0;
    virtual bool canRequestPermission() const = 0;
    // The answer, as a permission text.
    virtual QString requestPermission() = 0;
    // One desktop notification.
    virtual void show(const QString& title, const QString& body) = 0;
};

} // namespace velmora
