#pragma once

namespace velmora {

class PluginRegistry;
class AudioPlaybackService;
class CloudCoreService;
class FileSelectorService;
class SecureStorageService;
class UrlLauncherService;

// The application's one way to the native plug-ins. The entry point hands over the engine's
// registry at start-up; tests install a registry of fakes instead. Every accessor gives null when
// no registry is set or the plug-in is not registered, and callers then behave as if the service
// had failed. UI thread only.
class Plugins
{
public:
    Plugins() = delete;

    static void setRegistry(PluginRegistry* registry);
    static PluginRegistry* registry();

    static AudioPlaybackService* audioPlayback();
    static FileSelectorService* fileSelector();
    static CloudCoreService* cloudCore();
    static SecureStorageService* secureStorage();
    static UrlLauncherService* urlLauncher();
};

} // namespace velmora
