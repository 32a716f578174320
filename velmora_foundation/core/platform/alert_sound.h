#pragma once

#include "velmora_foundation/core/platform/alert_tone.h"

#include <qcoro/qcorotask.h>

namespace velmora {

// Plays the packaged alert tones. Failures are answered with false, never raised.
class AlertSound
{
public:
    virtual ~AlertSound() = default;

    // Plays a tone once at a volume clamped to 0.0..1.0; a new playback replaces the one in
    // progress. True when playback started.
    virtual bool play(AlertTone tone, double volume = 1.0) = 0;
    // After a play() that returned true: waits until the tone began or could not; false when it
    // could not (no output device, a tone that never starts). A sound that cannot tell says true.
    virtual QCoro::Task<bool> heard() { co_return true; }
    // Stops playback; never fails.
    virtual void stop() = 0;
    // Plays a short clip to find out whether the machine plays sound; true when it played.
    virtual QCoro::Task<bool> unlock() = 0;
    // The file of the tone `newOrder` plays, set before each new-order tone and each preview.
    virtual void setNewOrderTone(NewOrderTone tone) = 0;
};

} // namespace velmora
