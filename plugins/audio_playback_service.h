#pragma once

#include "engine/plugin_registry.h"

#include <QString>

namespace velmora {

// Plays short sound files shipped with the program.
class AudioPlaybackService : public PluginService
{
public:
    static constexpr const char* pluginName = "velmora_audio_playback";

    // volume from 0 to 1; values outside are clamped. A new sound replaces the one playing.
    virtual void play(const QString& filePath, double volume) = 0;
    virtual void stop() = 0;
};

} // namespace velmora
