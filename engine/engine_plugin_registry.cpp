/*
 * Keeps services in a vector and finds them by linear search, so registration order serves both
 * listing and teardown.
 */
#include "engine/engine_plugin_registry.h"

namespace velmora {

// A vector's own destructor does not promise an order, hence the explicit popping.
EnginePluginRegistry::~EnginePluginRegistry()
{
    // Later plug-ins may rely on earlier ones: release them in reverse order.
    while (!m_services.empty())
        m_services.pop_back();
}

void EnginePluginRegistry::add(const QString& pluginName, std::unique_ptr<PluginService> service)
{
    // A null service is ignored and leaves an earlier one under that name in place.
    if (!service)
        return;
    for (auto& [name, held] : m_services) {
        if (name == pluginName) {
            // Destroys the previous service, so pointers from service() to it dangle.
            held = std::move(service);
            return;
        }
    }
    m_services.emplace_back(pluginName, std::move(service));
}

PluginService* EnginePluginRegistry::service(const QString& pluginName) const
{
    for (const auto& [name, held] : m_services) {
        if (name == pluginName)
            return held.get();
    }
    return nullptr;
}

QStringList EnginePluginRegistry::pluginNames() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_services.size()));
    for (const auto& entry : m_services)
        names.append(entry.first);
    return names;
}

} // namespace velmora
