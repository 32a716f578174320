// The cloud platform's core plug-in, built into the program. The cloud platform is off in this
// build: the core keeps its registrar and the names of the plug-ins that joined it, nothing more.

#include "plugins/native_plugins.h"

#include <set>
#include <string>

namespace {

struct CloudCore
{
    VelmoraPluginRegistrarRef registrar = nullptr;
    std::set<std::string> plugins;
};

CloudCore& core()
{
    static CloudCore instance;
    return instance;
}

} // namespace

extern "C" void VelmoraCloudCorePluginRegister(VelmoraPluginRegistrarRef registrar)
{
    core().registrar = registrar;
}

extern "C" bool VelmoraCloudCoreAddPlugin(const char* pluginName)
{
    if (!core().registrar || !pluginName || !*pluginName)
        return false;
    core().plugins.insert(pluginName);
    return true;
}
