// The plug-in library's registration entries: each hands its plug-in the engine's registrar.
#include "plugins/native_plugins.h"

#include "plugins/file_selector_plugin.h"
#include "plugins/lazy_audio_playback.h"
#include "plugins/secure_storage_plugin.h"
#include "plugins/url_launcher_plugin.h"

namespace {

// Only the pointer's type changes, so the host must pass a reference that began as a
// PluginRegistrar pointer; null stays null.
velmora::PluginRegistrar* registrarOf(VelmoraPluginRegistrarRef registrar)
{
    return reinterpret_cast<velmora::PluginRegistrar*>(registrar);
}

} // namespace

extern "C" {

void VelmoraAudioPlaybackPluginRegister(VelmoraPluginRegistrarRef registrar)
{
    velmora::LazyAudioPlayback::registerWithRegistrar(registrarOf(registrar));
}

void VelmoraFileSelectorPluginRegister(VelmoraPluginRegistrarRef registrar)
{
    velmora::FileSelectorPlugin::registerWithRegistrar(registrarOf(registrar));
}

// Creating the service starts the keyring thread shared by all instances if none runs yet, before
// any key is read.
void VelmoraSecureStoragePluginRegister(VelmoraPluginRegistrarRef registrar)
{
    velmora::SecureStoragePlugin::registerWithRegistrar(registrarOf(registrar));
}

void VelmoraUrlLauncherPluginRegister(VelmoraPluginRegistrarRef registrar)
{
    velmora::UrlLauncherPlugin::registerWithRegistrar(registrarOf(registrar));
}

} // extern "C"
