#pragma once

// The audio playback plug-in's own library (velmora_audio_playback), opened by the plug-in library on
// the first sound: it alone links Qt Multimedia and, through it, the system's audio libraries, so a
// run that plays nothing never loads them. plugins/velmora_audio_playback.def names its export for
// Windows.

#ifdef _WIN32
#define VELMORA_AUDIO_MODULE_API __declspec(dllexport)
#else
#define VELMORA_AUDIO_MODULE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// A new player, owned by the caller: a velmora::AudioPlaybackService* behind the untyped pointer.
// The library stays loaded as long as the player lives.
VELMORA_AUDIO_MODULE_API void* VelmoraAudioPlaybackCreate(void);

#ifdef __cplusplus
} // extern "C"

namespace velmora::audio_playback_module {
// The library's base name, beside the program; the system's prefix and suffix are added on loading.
inline constexpr const char* libraryName = "velmora_audio_playback";
inline constexpr const char* createEntry = "VelmoraAudioPlaybackCreate";
} // namespace velmora::audio_playback_module
#endif
