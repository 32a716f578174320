#pragma once

namespace velmora {

// Keeps the display on while alerts are armed.
class ScreenWakeLock
{
public:
    virtual ~ScreenWakeLock() = default;

    // Keeps the display on.
    virtual void enable() = 0;
    // Lets the display sleep again.
    virtual void disable() = 0;
};

} // namespace velmora
