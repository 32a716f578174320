#pragma once

#include "plugins/cloud_core_service.h"

namespace velmora {

// The cloud platform's core plug-in, part of the program and registered so the plug-in set is
// complete. This build does not use the cloud platform, so it stays inert: it keeps the names of the
// plug-ins that joined it, nothing more.
class CloudCorePlugin : public CloudCoreService
{
public:
    CloudCorePlugin() = default;

    static void registerWithRegistrar(PluginRegistrar* registrar);

    bool isActive() const override { return false; }
};

} // namespace velmora
