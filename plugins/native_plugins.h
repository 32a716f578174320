#pragma once

// The native plug-ins' registration entries, as both hosts call them. Audio playback, file
// selection, secure storage and URL launching live in the plug-in library (plugins/velmora_plugins.def
// names its exports for the Windows import library); the cloud core plug-in is part of the program.

#include "engine/engine_embedding.h"

#ifdef _WIN32
#ifdef VELMORA_PLUGINS_BUILD
#define VELMORA_PLUGIN_API __declspec(dllexport)
#else
#define VELMORA_PLUGIN_API __declspec(dllimport)
#endif
#define VELMORA_PROGRAM_EXPORT __declspec(dllexport)
#else
#define VELMORA_PLUGIN_API __attribute__((visibility("default")))
#define VELMORA_PROGRAM_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

VELMORA_PLUGIN_API void VelmoraAudioPlaybackPluginRegister(VelmoraPluginRegistrarRef registrar);
VELMORA_PLUGIN_API void VelmoraFileSelectorPluginRegister(VelmoraPluginRegistrarRef registrar);
VELMORA_PLUGIN_API void VelmoraSecureStoragePluginRegister(VelmoraPluginRegistrarRef registrar);
VELMORA_PLUGIN_API void VelmoraUrlLauncherPluginRegister(VelmoraPluginRegistrarRef registrar);

VELMORA_PROGRAM_EXPORT void VelmoraCloudCorePluginRegister(VelmoraPluginRegistrarRef registrar);
// How further plug-ins of the same cloud platform join the core; false while the core is not
// registered.
VELMORA_PROGRAM_EXPORT bool VelmoraCloudCoreAddPlugin(const char* pluginName);

#ifdef __cplusplus
} // extern "C"

// The names under which the plug-ins' registrars are looked up.
namespace velmora::native_plugins {
inline constexpr const char* audioPlayback = "velmora_audio_playback";
inline constexpr const char* fileSelector = "velmora_file_selector";
inline constexpr const char* cloudCore = "velmora_cloud_core";
inline constexpr const char* secureStorage = "velmora_secure_storage";
inline constexpr const char* urlLauncher = "velmora_url_launcher";
} // namespace velmora::native_plugins
#endif
