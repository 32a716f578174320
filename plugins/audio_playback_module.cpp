// The audio playback library's one entry: a player over Qt Multimedia.
#include "plugins/audio_playback_module.h"

#include "plugins/audio_playback_plugin.h"

extern "C" void* VelmoraAudioPlaybackCreate(void)
{
    return static_cast<velmora::AudioPlaybackService*>(new velmora::AudioPlaybackPlugin);
}
