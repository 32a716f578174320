#pragma once

#include "engine/plugin_registry.h"

#include <QString>

#include <chrono>

namespace velmora {

// Plays short sound files shipped with the program.
class AudioPlaybackService : public PluginService
{
public:
    static constexpr const char* pluginName = "velmora_audio_playback";

    // volume from 0 to 1; values outside are clamped. A new sound replaces the one playing.
    virtual void play(const QString& filePath, double volume) = 0;
    virtual void stop() = 0;

    // What became of the last sound asked for, so that a missing or dead output is not taken for
    // a sound that played.
    enum class Outcome {
        idle,     // nothing asked since the last stop
        starting, // asked, not playing yet
        started,  // it began to play
        failed,   // no output device, the file could not be played, or it did not start in time
    };
    // How long a sound may take to start before it counts as failed.
    static constexpr std::chrono::milliseconds startBound{1500};
    virtual Outcome outcome() const = 0;
};

} // namespace velmora
