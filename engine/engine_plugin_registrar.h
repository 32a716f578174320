#pragma once

#include "engine/plugin_registry.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

class EnginePluginRegistry;

// One plug-in's handle on the engine: whatever the plug-in registers is filed under its name.
class EnginePluginRegistrar : public PluginRegistrar
{
public:
    EnginePluginRegistrar(QString pluginName, EnginePluginRegistry& registry, QWidget* view);
    EnginePluginRegistrar(const EnginePluginRegistrar&) = delete;
    EnginePluginRegistrar& operator=(const EnginePluginRegistrar&) = delete;

    const QString& pluginName() const { return m_pluginName; }

    void registerService(std::unique_ptr<PluginService> service) override;
    QWidget* view() const override;

private:
    QString m_pluginName;
    EnginePluginRegistry& m_registry;
    QPointer<QWidget> m_view;
};

} // namespace velmora
