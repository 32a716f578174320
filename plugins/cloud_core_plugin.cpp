/*
 * Hands the registrar a new CloudCorePlugin, or does nothing when given null.
 */
#include "plugins/cloud_core_plugin.h"

#include <memory>

namespace velmora {

void CloudCorePlugin::registerWithRegistrar(PluginRegistrar* registrar)
{
    if (registrar)
        registrar->registerService(std::make_unique<CloudCorePlugin>());
}

} // namespace velmora
