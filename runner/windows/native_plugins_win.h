#pragma once

// Registration entries of the native plug-ins. Audio playback, file selection, secure storage and
// URL launching live in plug-in libraries imported by the program at load time; the cloud core
// plug-in is part of the program and exported by it.

#include "runner/windows/engine_embedding_win.h"

#define VELMORA_PLUGIN_IMPORT __declspec(dllimport)
#define VELMORA_PLUGIN_EXPORT __declspec(dllexport)

extern "C" {

VELMORA_PLUGIN_IMPORT void VelmoraAudioPlaybackPluginRegister(VelmoraPluginRegistrarRef registrar);
VELMORA_PLUGIN_IMPORT void VelmoraFileSelectorPluginRegister(VelmoraPluginRegistrarRef registrar);
VELMORA_PLUGIN_IMPORT void VelmoraSecureStoragePluginRegister(VelmoraPluginRegistrarRef registrar);
VELMORA_PLUGIN_IMPORT void VelmoraUrlLauncherPluginRegister(VelmoraPluginRegistrarRef registrar);

VELMORA_PLUGIN_EXPORT void VelmoraCloudCorePluginRegister(VelmoraPluginRegistrarRef registrar);
// How further plug-ins of the same cloud platform join the core; false while the core is not
// registered.
VELMORA_PLUGIN_EXPORT bool VelmoraCloudCoreAddPlugin(const char* pluginName);

} // extern "C"

// The names under which the plug-ins' registrars are looked up.
namespace velmora::native_plugins {
inline constexpr const char* audioPlayback = "velmora_audio_playback";
inline constexpr const char* fileSelector = "velmora_file_selector";
inline constexpr const char* cloudCore = "velmora_cloud_core";
inline constexpr const char* secureStorage = "velmora_secure_storage";
inline constexpr const char* urlLauncher = "velmora_url_launcher";
} // namespace velmora::native_plugins
