#pragma once

#include "plugins/cloud_core_service.h"

namespace velmora {

// The cloud platform's core plug-in, registered so the plug-in set is complete. This build does
// not use the cloud platform, so it stays inert.
class CloudCorePlugin : public CloudCoreService
{
public:
    CloudCorePlugin() = default;

    static void registerWithRegistrar(PluginRegistrar* registrar);

    bool isActive() const override { return false; }
};

} // namespace velmora
