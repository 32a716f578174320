/*
 * Hands each native plug-in's registration entry the registrar that the engine returns for that
 * plug-in's name.
 */
#include "runner/register_native_plugins.h"

#include "plugins/native_plugins.h"

namespace velmora {

void registerNativePlugins(VelmoraEngineRef engine)
{
    // The engine has to be running by now, as it gives out null registrars otherwise.
    VelmoraAudioPlaybackPluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::audioPlayback));
    VelmoraFileSelectorPluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::fileSelector));
    VelmoraCloudCorePluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::cloudCore));
    VelmoraSecureStoragePluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::secureStorage));
    VelmoraUrlLauncherPluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::urlLauncher));
}

} // namespace velmora
