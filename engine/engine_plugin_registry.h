#pragma once

#include "engine/plugin_registry.h"

#include <memory>
#include <utility>
#include <vector>

namespace velmora {

// The engine's registry: plug-in services by name, in the order the plug-ins registered.
class EnginePluginRegistry : public PluginRegistry
{
public:
    EnginePluginRegistry() = default;
    ~EnginePluginRegistry() override;
    EnginePluginRegistry(const EnginePluginRegistry&) = delete;
    EnginePluginRegistry& operator=(const EnginePluginRegistry&) = delete;

    // A second service under the same name replaces the first and keeps its place.
    void add(const QString& pluginName, std::unique_ptr<PluginService> service);

    PluginService* service(const QString& pluginName) const override;
    QStringList pluginNames() const override;

private:
    std::vector<std::pair<QString, std::unique_ptr<PluginService>>> m_services;
};

} // namespace velmora
