/*
 * Keeps one process-wide record of the registrar last given and the names that joined, and takes
 * names only while that registrar is not null, so the core must register first.
 */
#include "runner/cloud_core_plugin.h"

#include "plugins/native_plugins.h"

#include <memory>
#include <set>
#include <string>

namespace velmora {

namespace {

struct CloudCore
{
    PluginRegistrar* registrar = nullptr;
    std::set<std::string> plugins;
};

CloudCore& core()
{
    static CloudCore instance;
    return instance;
}

} // namespace

void CloudCorePlugin::registerWithRegistrar(PluginRegistrar* registrar)
{
    // Stored even when null, which closes the core to further names but keeps those already held.
    core().registrar = registrar;
    if (registrar)
        registrar->registerService(std::make_unique<CloudCorePlugin>());
}

} // namespace velmora

extern "C" void VelmoraCloudCorePluginRegister(VelmoraPluginRegistrarRef registrar)
{
    velmora::CloudCorePlugin::registerWithRegistrar(reinterpret_cast<velmora::PluginRegistrar*>(registrar));
}

extern "C" bool VelmoraCloudCoreAddPlugin(const char* pluginName)
{
    if (!velmora::core().registrar || !pluginName || !*pluginName)
        return false;
    // The set holds its own copy of the text; a repeated name changes nothing and still returns
    // true.
    velmora::core().plugins.insert(pluginName);
    return true;
}
