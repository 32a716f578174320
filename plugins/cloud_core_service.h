#pragma once

#include "engine/plugin_registry.h"

namespace velmora {

// The cloud platform's core plug-in. It is registered so that the plug-in set is complete, but
// this build makes no use of the cloud platform: push registration is off.
class CloudCoreService : public PluginService
{
public:
    static constexpr const char* pluginName = "velmora_cloud_core";

    virtual bool isActive() const = 0;
};

} // namespace velmora
