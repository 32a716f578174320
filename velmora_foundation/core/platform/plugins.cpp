/*
 * Finds native services by type in one registry, whose pointer is set from outside and never
 * deleted here; each accessor looks its service up anew, so a replaced registry counts from the
 * next call, while pointers handed out earlier stay as they were.
 */
#include "velmora_foundation/core/platform/plugins.h"

#include "engine/plugin_registry.h"
#include "plugins/audio_playback_service.h"
#include "plugins/cloud_core_service.h"
#include "plugins/file_selector_service.h"
#include "plugins/secure_storage_service.h"
#include "plugins/url_launcher_service.h"

namespace velmora {

namespace {
PluginRegistry* g_registry = nullptr;

template <class Service> Service* lookUp()
{
    return g_registry ? g_registry->get<Service>() : nullptr;
}
} // namespace

void Plugins::setRegistry(PluginRegistry* registry)
{
    // Null is accepted and makes every service accessor return null.
    g_registry = registry;
}

PluginRegistry* Plugins::registry()
{
    return g_registry;
}

AudioPlaybackService* Plugins::audioPlayback()
{
    return lookUp<AudioPlaybackService>();
}

FileSelectorService* Plugins::fileSelector()
{
    return lookUp<FileSelectorService>();
}

CloudCoreService* Plugins::cloudCore()
{
    return lookUp<CloudCoreService>();
}

SecureStorageService* Plugins::secureStorage()
{
    return lookUp<SecureStorageService>();
}

UrlLauncherService* Plugins::urlLauncher()
{
    return lookUp<UrlLauncherService>();
}

} // namespace velmora
