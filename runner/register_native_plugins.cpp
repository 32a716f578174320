#include "runner/register_native_plugins.h"

#include "engine/engine.h"
#include "plugins/audio_playback_plugin.h"
#include "plugins/cloud_core_plugin.h"
#include "plugins/file_selector_plugin.h"
#include "plugins/secure_storage_plugin.h"
#include "plugins/url_launcher_plugin.h"

namespace velmora {

void registerNativePlugins(Engine& engine)
{
    AudioPlaybackPlugin::registerWithRegistrar(
        engine.registrarForPlugin(QString::fromLatin1(AudioPlaybackService::pluginName)));
    FileSelectorPlugin::registerWithRegistrar(
        engine.registrarForPlugin(QString::fromLatin1(FileSelectorService::pluginName)));
    CloudCorePlugin::registerWithRegistrar(
        engine.registrarForPlugin(QString::fromLatin1(CloudCoreService::pluginName)));
    SecureStoragePlugin::registerWithRegistrar(
        engine.registrarForPlugin(QString::fromLatin1(SecureStorageService::pluginName)));
    UrlLauncherPlugin::registerWithRegistrar(
        engine.registrarForPlugin(QString::fromLatin1(UrlLauncherService::pluginName)));
}

} // namespace velmora
