/*
 * Files a plug-in's service in the shared registry under the plug-in's name and gives the plug-in
 * the engine's view.
 */
#include "engine/engine_plugin_registrar.h"

#include "engine/engine_plugin_registry.h"

#include <utility>

namespace velmora {

EnginePluginRegistrar::EnginePluginRegistrar(QString pluginName, EnginePluginRegistry& registry, QWidget* view)
    : m_pluginName{std::move(pluginName)}, m_registry{registry}, m_view{view}
{
}

void EnginePluginRegistrar::registerService(std::unique_ptr<PluginService> service)
{
    m_registry.add(m_pluginName, std::move(service));
}

QWidget* EnginePluginRegistrar::view() const
{
    // Null once the view has been destroyed, because QPointer tracks it.
    return m_view.data();
}

} // namespace velmora
